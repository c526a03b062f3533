#!/usr/bin/env bash
# Takes the README's picture of ruvofx play: the window under Xvfb, the size of a 1366x768 screen,
# paused on frame 45 of the built-in figure.
#   scripts/play_screenshot.sh [BUILD [OUT.png]]   BUILD defaults to build/default, else build/demo;
#                                                 OUT to docs/play.png
# Needs a build with play in it, xvfb-run, xdotool and ImageMagick (scripts/install-deps.sh test).
# scripts/docs.sh runs it with the other pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
[ -n "${1:-}" ] || [ -x "$build/tools/ruvofx/ruvofx" ] || build=$root/build/demo
out=$(realpath -m "${2:-$root/docs/play.png}")
tool=$build/tools/ruvofx/ruvofx plugin=$build/RuvoFire.so
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/shoot.sh" <<SHOOT
"$tool" play "$plugin" --size 640x360 --clock-fps 30 --pause-at 45 --over checker >"$work/out" 2>"$work/err" &
pid=\$!
for _ in \$(seq 300); do grep -qs "paused at frame 45" "$work/out" && break; sleep 0.2; done
xdotool mousemove 10 10  # over the picture, where no tooltip opens
sleep 1
window=\$(xdotool search --name "ruvofx play" | head -1)
import -window "\$window" "$out"
xdotool mousemove 100 100 key q
wait \$pid
SHOOT
xvfb-run -a -s "-screen 0 1366x768x24" sh "$work/shoot.sh"
