#!/usr/bin/env bash
# Renders every picture and animation the README shows, from the current build, into docs/:
#   scripts/docs.sh [BUILD]               full size into docs/ (BUILD defaults to build/default)
#   scripts/docs.sh --check DIR [BUILD]   the same commands, small and short, into DIR
# Run it whenever the look changes. The check is a test (ctest -R docs_pictures): it keeps these
# commands, the ones the README shows, working.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

out=$root/docs
checking=false
if [ "${1:-}" = --check ]; then
  [ $# -ge 2 ] || { echo "usage: $0 [--check DIR] [BUILD]" >&2; exit 2; }
  out=$2 checking=true
  shift 2
fi
build=${1:-$root/build/default}
ruvofx=$build/tools/ruvofx/ruvofx
plugin=$build/RuvoFire.so
for file in "$ruvofx" "$plugin"; do
  [ -f "$file" ] || { echo "missing: $file (build the plugin and ruvofx first)" >&2; exit 2; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The size and frame count a picture is made at; the check makes every one small and short.
size() { if $checking; then echo 160x90; else echo "$1"; fi; }
frames() { if $checking; then echo 3; else echo "$1"; fi; }
# The debris picture shows two moments of each run: frames 50 and 75 (1.7 s and 2.5 s).
if $checking; then debris_moments=(1 2); else debris_moments=(50 75); fi
background="#141416"  # the contact sheet's

echo "docs: fire.gif"
"$ruvofx" render "$plugin" --out "$out/fire.gif" --size "$(size 320x180)" --frames "$(frames 48)" --fps 12 \
  --set "Palette=Fire..Blue Flame" --quiet

echo "docs: contact_sheet.png"
"$ruvofx" sheet "$plugin" --out "$out/contact_sheet.png" --size "$(size 240x300)" --time 2.6

echo "docs: reach.png"
"$ruvofx" demo --out "$work/reach" --size "$(size 480x300)" --pose reach
"$ruvofx" render "$plugin" --input "$work/reach/frame_0000.png" --out "$out/reach.png" --over input --quiet

echo "docs: debris_materials.png"
tiles=()
for material in Solid "Gas Fire"; do
  "$ruvofx" render "$plugin" --out "$work/$material" --size "$(size 400x300)" --frames $((debris_moments[1] + 1)) \
    --set Material="$material" --set Debris=1 --over "$background" --quiet
  for moment in "${debris_moments[@]}"; do
    tiles+=(-i "$work/$material/$(printf 'frame_%04d.png' "$moment")")
  done
done
ffmpeg -v error -y "${tiles[@]}" -filter_complex hstack=inputs=4 -frames:v 1 -pix_fmt rgb24 \
  "$out/debris_materials.png"

# play's window needs a display: Xvfb, where it is installed (the check goes without it).
if command -v xvfb-run >/dev/null; then
  echo "docs: play.png"
  "$root/scripts/play_screenshot.sh" "$build" "$out/play.png"
elif ! $checking; then
  echo "docs: play.png needs xvfb-run (scripts/install-deps.sh test)" >&2
  exit 1
fi
