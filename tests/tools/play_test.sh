#!/bin/sh
# play_test.sh CASE RUVOFX PLUGIN DIR: ruvofx play in a real X display (run under xvfb-run),
# read back with screenshots of the display and driven with real input events.
#   window  the window shows frame 5 as render gives it
#   palette picking Blue Flame in the combo box turns the flames blue
#   preset  a preset saved from play renders the frame play showed; one not made yet is where
#           play saves
#   keys    every shortcut, pressed for 20 ms while the window renders under 2 frames a second,
#           acts exactly once
#   record  a recording of N frames at --fps F lasts N/F s and holds the frames render gives for
#           times k/F, however slowly play ran; one into a missing folder leaves nothing
#   loop    with the loop off a clip stops at its last frame and play pauses; an opaque clip
#           gets the hint render gives
#   camera  a camera that is not there ends play with an error naming the device
#   follow  with f the plugin renders at the window's picture area, and follows a resize
#   fits    a large render opens a window that fits a 1366x768 screen
case=$1 tool=$2 plugin=$3 work=$4/$1
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
for program in xdotool import convert identify ffmpeg; do
  command -v $program >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
size=320x180
common="--size $size --clock-fps 30 --over black"

# Starts play paused on frame $1 with the further options given, and waits until it shows it.
start() {
  frame=$1
  shift
  timeout 120 "$tool" play "$plugin" $common --pause-at "$frame" "$@" >play.out 2>play.err &
  pid=$!
  for _ in $(seq 300); do grep -qs "paused at frame $frame" play.out && break; sleep 0.2; done
  grep -q "paused at frame $frame" play.out || fail "play never paused at frame $frame: $(cat play.err)"
  sleep 0.5  # the X server draws what was swapped
  xdotool mousemove 100 100  # keys go to the window under the pointer
  sleep 0.5
}
# A key that arrives before the window is ready for input is lost (on a loaded machine even a
# later one now and then), so a key whose effect can be seen is pressed again, a few times at most,
# until it shows: `press KEY FILE TEXT [SECONDS]` waits up to SECONDS (default 0.5) for TEXT in
# FILE after each press.
press() {
  polls=$(awk "BEGIN { print int(${4:-0.5} / 0.25) }")
  for _ in $(seq 10); do
    xdotool key "$1"
    for _ in $(seq "$polls"); do
      sleep 0.25
      grep -qs "$3" "$2" && return 0
    done
  done
  return 1
}
# A press as short as a quick tap, far shorter than one of play's frames here.
tap() { xdotool keydown "$1"; sleep 0.02; xdotool keyup "$1"; }
# `count FILE TEXT`: how many lines of FILE hold TEXT.
count() { grep -c "$2" "$1" 2>/dev/null || true; }
# `awaitCount N FILE TEXT`: waits up to 60 s until N lines of FILE hold TEXT; then, after long
# enough for a doubled action to show as well, there must be exactly N.
awaitCount() {
  for _ in $(seq 240); do [ "$(count "$2" "$3")" -ge "$1" ] && break; sleep 0.25; done
  sleep 2
  [ "$(count "$2" "$3")" -eq "$1" ] || fail "wanted $1 \"$3\", got $(count "$2" "$3"): $(cat "$2")"
}
quit() {
  for _ in $(seq 10); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key q
    sleep 0.5
  done
  wait "$pid" || fail "play ended with status $?: $(cat play.err)"
}
# The picture's corner of the window, which sits at the display's top-left corner.
shot() { import -window root -crop "$size+0+0" +repage "$1"; }
# Mean red and blue of a picture, 0..255.
redAndBlue() { convert "$1" -format "%[fx:int(255*mean.r)] %[fx:int(255*mean.b)]" info:; }

case $case in
  window)
    start 5
    shot shown.png
    quit
    "$tool" render "$plugin" --size $size --over black --fps 30 --frames 6 --out ref --quiet || fail "render"
    "$tool" compare ref/frame_0005.png shown.png --within 2:99.9 || fail "the window does not show frame 5"
    ;;
  palette)
    start 3 --list-widgets
    shot fire.png
    set -- $(grep "^widget Palette " play.out)
    [ $# -eq 6 ] || fail "no Palette widget listed: $(cat play.out)"
    # Open the combo box, then pick its second item, a row below the first.
    xdotool mousemove $(($3 + 100)) $(($4 + $6 / 2)) click 1
    sleep 0.5
    xdotool mousemove $(($3 + 100)) $(($4 + $6 + 8 + 17 + 6)) click 1
    sleep 1
    shot blue.png
    quit
    set -- $(redAndBlue fire.png) $(redAndBlue blue.png)
    echo "red, blue before: $1 $2, after: $3 $4"
    [ "$1" -gt "$2" ] || fail "the flames were not red to begin with"
    [ "$4" -gt "$3" ] || fail "Blue Flame did not turn the flames blue"
    ;;
  preset)
    echo '{"Height": 0.3}' >start.json
    start 3 --preset start.json --set Palette=Toxic --set Turbulence=0.9
    shot shown.png
    press p start.json Palette
    quit
    grep -q '"Palette": "Toxic"' start.json || fail "the preset was not saved: $(cat start.json)"
    "$tool" render "$plugin" --size $size --over black --fps 30 --frames 4 --out ref --quiet --preset start.json ||
      fail "render --preset"
    "$tool" compare ref/frame_0003.png shown.png --within 2:99.9 || fail "the preset renders another picture"
    # A preset not made yet: play starts from the defaults and Save preset makes it.
    start 2 --preset new.json
    grep -q "new.json does not exist yet" play.out || fail "no word about new.json: $(cat play.out)"
    press p play.err "wrote new.json" || fail "the new preset was not saved: $(cat play.err)"
    quit
    grep -q '"Palette": "Fire"' new.json || fail "new.json holds no defaults: $(cat new.json)"
    ;;
  keys)
    # 1920x1080 on a software GL takes well over half a second a frame.
    timeout 300 "$tool" play "$plugin" --size 1920x1080 --over black --list-widgets >play.out 2>play.err &
    pid=$!
    for _ in $(seq 300); do grep -qs "^widget" play.out && break; sleep 0.2; done
    grep -q "^widget" play.out || fail "play never showed its panel: $(cat play.err)"
    sleep 1
    xdotool mousemove 100 100
    sleep 0.5
    tap r; awaitCount 1 play.err "recording to ./play_0001.mp4"
    began=$(date +%s.%N)
    tap s; awaitCount 1 play.err "wrote ./play_0001.png"
    tap p; awaitCount 1 play.err "wrote preset.json"
    tap l; awaitCount 1 play.err "loop off"
    tap r; awaitCount 1 play.err "wrote ./play_0001.mp4: "
    ended=$(date +%s.%N)
    frames=$(sed -n 's/.*wrote .\/play_0001.mp4: \([0-9]*\) frames.*/\1/p' play.err)
    rate=$(awk "BEGIN { print $frames / ($ended - $began) }")
    echo "play rendered $frames frames in $(awk "BEGIN { print $ended - $began }") s: $rate frames/s"
    awk "BEGIN { exit !($rate < 2) }" || fail "play ran at $rate frames/s, too fast to show lost presses"
    tap space; awaitCount 1 play.err "paused at frame"
    paused=$(sed -n 's/.*paused at frame \([0-9]*\)$/\1/p' play.err)
    # Three taps while the first step is still being rendered: three steps, in turn.
    tap period; sleep 0.1; tap period; sleep 0.1; tap period
    awaitCount 3 play.err "stepped to frame"
    grep -q "stepped to frame $((paused + 3))" play.err || fail "three steps did not end on frame $((paused + 3))"
    tap space; awaitCount 1 play.err "playing from frame"
    tap f; awaitCount 1 play.err "renders at"
    tap q
    for _ in $(seq 120); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    wait "$pid" || fail "q did not end play well: status $?: $(cat play.err)"
    ;;
  record)
    # No fixed clock, so the clock is stepped only because play records; frames come as slowly as
    # this machine renders them, far below 12 a second.
    timeout 120 "$tool" play "$plugin" --size $size --over black --record --fps 12 --save-to . >play.out 2>play.err &
    pid=$!
    for _ in $(seq 300); do grep -qs "recording to" play.err && break; sleep 0.2; done
    sleep 3
    quit
    [ -f play_0001.mp4 ] || fail "no clip: $(cat play.err)"
    frames=$(sed -n 's/.*wrote .\/play_0001.mp4: \([0-9]*\) frames.*/\1/p' play.err)
    [ "${frames:-0}" -ge 2 ] || fail "$(cat play.err)"
    lasts=$(ffprobe -v error -show_entries format=duration -of csv=p=0 play_0001.mp4)
    echo "$frames frames at 12 frames/s, the clip lasts $lasts s"
    awk "BEGIN { d = $lasts - $frames / 12; exit !(d < 0.01 && d > -0.01) }" || fail "the clip lasts $lasts s, not $frames/12 s"
    "$tool" render "$plugin" --size $size --over black --fps 12 --frames "$frames" --out ref.mp4 --quiet || fail "render"
    # The same frames through the same encoder give the same pictures.
    ffmpeg -v error -i play_0001.mp4 -f framemd5 - | grep -v '^#' >shown.md5
    ffmpeg -v error -i ref.mp4 -f framemd5 - | grep -v '^#' >ref.md5
    cmp shown.md5 ref.md5 || fail "the clip holds other frames than render gives"
    # Into a folder that is not there, by the r key: refused with the reason, nothing written.
    start 2 --save-to missing/folder
    press r play.err "no folder missing/folder"
    quit
    grep -q "no folder missing/folder" play.err || fail "no reason given: $(cat play.err)"
    [ ! -e missing ] || fail "a failed recording left something behind"
    ;;
  loop)
    ffmpeg -v error -f lavfi -i testsrc=size=160x90:rate=30 -frames:v 4 -pix_fmt yuv420p clip.mp4 || fail "ffmpeg"
    start 1 --input clip.mp4
    # An opaque clip under the alpha mask gets render's word about the luma key.
    grep -q 'warning: the input is opaque, .*Mask Source=Luma Key' play.err || fail "no hint: $(cat play.err)"
    press l play.err "loop off" || fail "l did not turn the loop off: $(cat play.err)"
    # Two frames to the end take well under 5 s; a press that did nothing by then was lost (one
    # that was only slow is undone by the next and redone by the one after).
    press space play.err "input ended" 5
    grep -q "the input ended at frame 3; paused" play.err || fail "the clip did not stop at its end: $(cat play.err)"
    shot first.png
    sleep 1
    shot later.png
    quit
    "$tool" compare first.png later.png || fail "the picture moved on after the clip ended"
    ;;
  camera)
    status=0
    timeout 60 "$tool" play "$plugin" $common --input camera:/nonexistent >play.out 2>play.err || status=$?
    [ $status -eq 3 ] || fail "play ended with status $status, not 3 (an input that cannot be read)"
    grep -q "no camera at /nonexistent" play.err || fail "the error does not name the device: $(cat play.err)"
    grep -q 'a camera has no alpha, so Mask Source is set to "Luma Key"' play.out || fail "no luma key: $(cat play.out)"
    ;;
  follow)
    # The window is 320 + 460 (the panel) wide and as high as the panel, 700, so the picture area
    # is 320x700.
    start 2 --save-to .
    press f play.err "renders at 320x700" || fail "f did not make the size follow: $(cat play.err)"
    xdotool search --name "ruvofx play" windowsize 1000 600
    for _ in $(seq 20); do grep -qs "renders at 540x600" play.err && break; sleep 0.5; done
    grep -q "renders at 540x600" play.err || fail "the size did not follow the window: $(cat play.err)"
    press s play.err "wrote ./play_0001.png" || fail "no screenshot: $(cat play.err)"
    quit
    [ "$(identify -format %wx%h play_0001.png)" = 540x600 ] || fail "the output is not 540x600"
    ;;
  fits)
    # 1920x1080 is scaled into what the panel leaves of 1366 pixels: 906x509, the panel beside it.
    start 1 --size 1920x1080
    geometry=$(xdotool search --name "ruvofx play" getwindowgeometry | sed -n 's/.*Geometry: //p')
    quit
    [ "$geometry" = 1366x700 ] || fail "the window is $geometry, not 1366x700"
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
echo "ok"
