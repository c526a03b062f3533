#!/bin/sh
# video_test.sh RUVOFX PLUGIN DIR: clips through ffmpeg end to end, with the pass-through plugin
# so what comes out is what went in: PNG frames -> WebM/ProRes with alpha -> frames again, an MP4
# over a colour checked by ffprobe and by its pixels, a GIF, the background chosen by the input,
# clips scaled to another size or rotated, and file names that look like protocols or options.
tool=$1 plugin=$2 work=$3 checks=$(cd "$(dirname "$0")" && pwd)/check_frames.sh
fail() { echo "FAIL: $*"; exit 1; }
command -v ffmpeg >/dev/null || fail "ffmpeg is not installed (scripts/install-deps.sh test)"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
render() { "$tool" render "$plugin" --quiet "$@" || fail "render $*"; }
# The RGBA bytes of pixel (x, y) of the first frame of a picture or clip.
pixel() { ffmpeg -v error -i "file:$1" -frames:v 1 -vf "format=rgba,crop=1:1:$2:$3" -f rawvideo -pix_fmt rgba - | od -An -tu1 | tr -s ' ' | sed 's/^ //'; }
near() {  # near "R G B A" "R G B A" TOLERANCE
  set -- $1 $2 $3
  for i in 1 2 3 4; do
    eval "a=\${$i} b=\${$((i + 4))}"
    [ $((a > b ? a - b : b - a)) -le "$9" ] || return 1
  done
}

# Five 64x36 frames of the built-in performer on transparency.
"$tool" demo --out frames --size 64x36 --frames 5 --fps 10 || fail "demo"

# Alpha survives a WebM round trip within what VP9 loses on so small a picture (its colour is
# halved in resolution), and a ProRes 4444 round trip almost exactly. The clip's rate carries over.
render --input frames --fps 10 --out clip.webm
render --input clip.webm --out back_webm
"$tool" compare frames back_webm --tolerance 96 --within 8:90 || fail "WebM round trip"
render --input frames --fps 10 --out clip.mov
render --input clip.mov --out back_mov
"$tool" compare frames back_mov --tolerance 3 || fail "ProRes round trip"

# MP4 over a colour, at the rate of the clip it came from.
render --input clip.webm --out over.mp4 --over '#204060'
probe=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 over.mp4)
[ "$probe" = "64,36,10/1,5" ] || fail "over.mp4: width,height,rate,frames = $probe, expected 64,36,10/1,5"
# The top-left corner is transparent in the input: the colour shows there.
near "$(pixel over.mp4 0 0)" "32 64 96 255" 6 || fail "over.mp4 corner is $(pixel over.mp4 0 0), expected 32 64 96 255"

# GIF: opaque, with every frame there.
render --input frames --fps 10 --out loop.gif
probe=$(ffprobe -v error -count_frames -show_entries stream=width,height,nb_read_frames -of csv=p=0 loop.gif)
[ "$probe" = "64,36,5" ] || fail "loop.gif: $probe, expected 64,36,5"
[ "$(pixel loop.gif 0 0 | cut -d' ' -f4)" = 255 ] || fail "loop.gif is not opaque"

# Without --over, a clip without alpha goes over black when its input has transparency (a keyed
# performer would show twice, untouched beside its burning double), and over the input when that
# is opaque. At Opacity 0 the plugin draws nothing, so the background shows alone: black, not the
# performer's colour (70 121 135 at its middle), and the opaque clip's own corner colour.
render --input frames --fps 10 --out keyed.mp4 --set Opacity=0
near "$(pixel keyed.mp4 32 18)" "0 0 0 255" 6 || fail "keyed.mp4 middle is $(pixel keyed.mp4 32 18), expected black"
render --input over.mp4 --out opaque.gif --set Opacity=0
near "$(pixel opaque.gif 0 0)" "32 64 96 255" 8 || fail "opaque.gif corner is $(pixel opaque.gif 0 0), expected 32 64 96"

# A clip of another size is scaled: a square 36x36 clip in a 64x36 frame gets transparent bars
# with --fit fit, fills it with --fit fill.
render --size 36x36 --frames 2 --out square.webm --over '#FF0000'
render --input square.webm --size 64x36 --out fit
render --input square.webm --size 64x36 --fit fill --out fill
sh "$checks" fit 2 64 36 || fail "fit frames"
near "$(pixel fit/frame_0000.png 2 18)" "0 0 0 0" 0 || fail "fit: left bar is $(pixel fit/frame_0000.png 2 18)"
near "$(pixel fit/frame_0000.png 15 1)" "255 0 0 255" 8 || fail "fit: square corner is $(pixel fit/frame_0000.png 15 1)"
near "$(pixel fill/frame_0000.png 1 1)" "255 0 0 255" 8 || fail "fill: corner is $(pixel fill/frame_0000.png 1 1)"
# A clip filmed on its side (a phone's rotation tag) comes out upright, at its upright size.
ffmpeg -v error -i file:over.mp4 -c copy -metadata:s:v:0 rotate=90 sideways.mp4 ||
  fail "cannot make the rotated clip"
render --input sideways.mp4 --out upright
sh "$checks" upright 5 36 64 || fail "the rotated clip"

# File names reach ffmpeg as plain local files, whatever they look like: a protocol prefix or a
# leading dash is just part of the name.
render --input frames --fps 10 --out 'http:-y.webm'
[ -f 'http:-y.webm' ] || fail "no file named http:-y.webm"
render --input 'http:-y.webm' --out named
sh "$checks" named 5 64 36 || fail "frames read back from http:-y.webm"

echo "video round trips, backgrounds and scaling as expected"
