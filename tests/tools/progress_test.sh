#!/bin/sh
# progress_test.sh RUVOFX PLUGIN DIR: the progress line is drawn on a terminal (a pseudo-terminal
# from script(1)), and not into a pipe or with --quiet; a pipe gets only the line saying what was
# written, and --quiet not even that.
tool=$1 plugin=$2 work=$3
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export RUVOFX_TOOL="$tool" RUVOFX_PLUGIN="$plugin"
# script runs the command through a shell; the paths travel in the environment, unquoted nowhere.
on_terminal() { script -qec "\"\$RUVOFX_TOOL\" render \"\$RUVOFX_PLUGIN\" --size 64x36 --frames 6 --out frames --overwrite $1" /dev/null; }

said=$(on_terminal "")
printf '%s\n' "$said" | grep -Eq '\[#{24}\] 6/6 frames +[0-9.]+ fps' || fail "no progress line on a terminal: $said"
printf '%s\n' "$said" | grep -q '1/6 frames' || fail "the line is not redrawn per frame: $said"
said=$(on_terminal "--quiet")
[ -z "$said" ] || fail "--quiet still printed: $said"
said=$("$tool" render "$plugin" --size 64x36 --frames 6 --out frames --overwrite 2>&1 | cat)
printf '%s\n' "$said" | grep -Eqx 'wrote frames/frame_0000.png to frame_0005.png: 6 frames of 64x36 in [0-9.]+ s' ||
  fail "progress went into a pipe: $said"
echo "progress on a terminal only"
