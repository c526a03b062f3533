#!/bin/sh
# golden_frames.sh RUVOFX PLUGIN GOLDEN_DIR WORK_DIR [--update | COMPARE_OPTIONS...]
#
# Renders the demo sequence under every parameter set of sets.txt and compares the kept frames
# with the stored ones in GOLDEN_DIR (by default they must be identical; COMPARE_OPTIONS such as
# "--rule feedback" loosen that). With --update the stored frames are replaced:
# do that only for a change that is meant to alter the picture.
set -eu
ruvofx=$1 plugin=$2 golden=$3 work=$4
shift 4
update=no
if [ "${1:-}" = "--update" ]; then update=yes; shift; fi

# 16 frames at 8 fps cover the demo figure's first two seconds, long enough for the temporal
# passes (smoothing, physics spring, motion history) to shape what the kept frames show.
kept="0003 0007 0011 0015"
grep -v '^#' "$(dirname "$0")/sets.txt" | while read -r name settings; do
  [ -n "$name" ] || continue
  rm -rf "$work/$name"
  mkdir -p "$work/$name"
  # shellcheck disable=SC2086 # the settings are separate words on purpose
  "$ruvofx" render "$plugin" --out "$work/$name" --size 256x144 --frames 16 --fps 8 $settings >/dev/null
  for k in $kept; do
    if [ $update = yes ]; then
      mkdir -p "$golden/$name"
      cp "$work/$name/frame_$k.png" "$golden/$name/frame_$k.png"
    else
      printf '%s frame %s: ' "$name" "$k"
      "$ruvofx" compare "$golden/$name/frame_$k.png" "$work/$name/frame_$k.png" "$@"
    fi
  done
done
