#!/usr/bin/env bash
# Takes the README's picture of ruvofx play: the window under Xvfb, paused on frame 45 of the
# built-in figure, written to docs/play.png. Needs a build (build/demo or build/default) with play
# in it, xvfb-run, xdotool and ImageMagick (scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/default/tools/ruvofx/ruvofx plugin=build/default/RuvoFire.so
[ -x "$tool" ] || tool=build/demo/tools/ruvofx/ruvofx plugin=build/demo/RuvoFire.so
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/shoot.sh" <<SHOOT
"$tool" play "$plugin" --size 640x360 --clock-fps 30 --pause-at 45 --over checker >"$work/out" &
pid=\$!
for _ in \$(seq 300); do grep -qs "paused at frame 45" "$work/out" && break; sleep 0.2; done
sleep 0.5
window=\$(xdotool search --name "ruvofx play" | head -1)
import -window "\$window" docs/play.png
xdotool mousemove 100 100 key q
wait \$pid
SHOOT
xvfb-run -a -s "-screen 0 1280x800x24" sh "$work/shoot.sh"
echo "wrote docs/play.png"
