#!/bin/sh
# video_errors_test.sh RUVOFX PLUGIN DIR: inputs and outputs ruvofx cannot use. Each must end with
# the exit status of its kind (2 the command line, 3 the input, 4 the output) and a one-line
# reason, and leave no file behind in the output folder.
tool=$1 plugin=$2 work=$3
fail() { echo "FAIL: $*"; exit 1; }
command -v ffmpeg >/dev/null || fail "ffmpeg is not installed (scripts/install-deps.sh test)"
rm -rf "$work" && mkdir -p "$work/out" "$work/empty" && cd "$work" || exit 1

# A good five-frame clip, then the same cut off half-way, and bytes that are no clip at all.
ffmpeg -v error -f lavfi -i testsrc=size=64x36:rate=10 -frames:v 5 -pix_fmt yuv420p -movflags +faststart good.mp4 ||
  fail "cannot make the test clip"
head -c $(($(wc -c <good.mp4) / 2)) good.mp4 >truncated.mp4
head -c 3000 /dev/zero | tr '\0' 'x' >garbage.mov
echo "not a picture" >notes.txt
noffmpeg=$(mktemp -d)  # a PATH without ffmpeg and ffprobe

# expect_error STATUS ENV-PATH REGEX ARG...: that exit status, REGEX in the one error line, out/
# still empty.
expect_error() {
  want=$1 path=$2 pattern=$3
  shift 3
  said=$(PATH=$path "$tool" render "$plugin" --quiet "$@" 2>&1)
  status=$?
  [ $status -eq "$want" ] || fail "$* ended with status $status, expected $want: $said"
  [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "$*: more than one line: $said"
  printf '%s\n' "$said" | grep -Eq -- "^error: .*$pattern" || fail "$*: \"$said\" does not match $pattern"
  left=$(find out -type f)
  [ -z "$left" ] || fail "$* left $left behind"
  echo "ok: $said"
}

expect_error 3 "$PATH" "cannot read garbage.mov: ffprobe failed: .*Invalid data" --input garbage.mov --out out/a.mp4
expect_error 3 "$PATH" "cannot decode truncated.mp4: ffmpeg failed: .*Invalid data" --input truncated.mp4 --out out/b.mp4
expect_error 3 "$PATH" "no PNG files in empty" --input empty --out out/c.mp4
expect_error 3 "$PATH" "cannot read notes.txt: give a PNG file, a directory of PNG files or a clip" --input notes.txt --out out/d.webm
expect_error 2 "$PATH" "cannot write .avi files: --out takes FILE.png, a directory, or a clip" --out out/e.avi
expect_error 2 "$PATH" "MP4 needs an even width and height" --size 65x36 --out out/f.mp4
expect_error 2 "$PATH" "--input good.mp4 has 5 frames, fewer than --frames 6" --input good.mp4 --frames 6 --out out/g.mp4
expect_error 3 "$noffmpeg" "ffprobe not found: video files need it \(on Debian: apt-get install ffmpeg\)" --input good.mp4 --out out/h.png
expect_error 4 "$noffmpeg" "ffmpeg not found: video files need it \(on Debian: apt-get install ffmpeg\)" --out out/i.webm --size 64x36

# PNG in and out need no ffmpeg.
PATH=$noffmpeg "$tool" render "$plugin" --quiet --size 64x36 --out out/frame.png || fail "PNG render without ffmpeg"
[ -f out/frame.png ] || fail "no out/frame.png"
rmdir "$noffmpeg"
echo "every bad input and output refused cleanly"
