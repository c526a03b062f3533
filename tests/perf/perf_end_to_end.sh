#!/bin/sh
# The measuring tools as a user switches them on, through ruvofx and the real plugin:
#   perf_end_to_end.sh RUVOFX PLUGIN WORK
# FX_PERF=1 must leave perf.log lines in $HOME/Documents/RuvoFX/ (no XDG settings), and
# FX_PASS_TIMES=1 must print the pass line on standard error after 30 frames.
set -u
ruvofx=$1 plugin=$2 work=$3
rm -rf "$work" && mkdir -p "$work/home/Documents/RuvoFX" || exit 2
log=$work/home/Documents/RuvoFX/perf.log
number='[0-9]+\.[0-9]+'
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}'
line_pattern="^$stamp  Ruvo Fire           160x90    scale 100% +$number fps"
line_pattern="$line_pattern  gpu +-?$number ms \(max +$number\)  cpu +$number ms \(max +$number\)$"
pass_pattern="^passes ms: stab $number fields $number hist $number pre $number state $number table $number main $number"
pass_pattern="$pass_pattern blit $number debris $number$"

render() {  # FRAMES: renders with both tools on, stderr to $work/stderr.txt
  env -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME="$work/home" FX_PERF= FX_PASS_TIMES=1 \
    "$ruvofx" render "$plugin" --out "$work/frames" --overwrite --frames "$1" --fps 60 --size 160x90 \
    2>"$work/stderr.txt"
}

started=$(date +%s)
render 30 || { echo "FAIL: render failed"; cat "$work/stderr.txt"; exit 1; }
seconds=$(( $(date +%s) - started ))
if [ ! -s "$log" ]; then
  # The monitor's first line needs 5 s of frames on the wall clock; the start-up before the
  # first frame counts in the time taken, so a run of just over 5 s may still have none.
  frames=$(( 30 * 8 / (seconds > 0 ? seconds : 1) ))
  [ "$frames" -ge 60 ] || frames=60
  echo "30 frames took ${seconds} s; running $frames frames for the 5-second line"
  render "$frames" || { echo "FAIL: render failed"; cat "$work/stderr.txt"; exit 1; }
fi

failures=0
if [ -s "$log" ] && ! grep -Evq "$line_pattern" "$log"; then
  echo "ok:   perf.log has $(wc -l <"$log") line(s) in the expected form:"; sed 's/^/      /' "$log"
else
  echo "FAIL: perf.log missing or malformed at $log:"; cat "$log" 2>/dev/null; failures=1
fi
if [ -n "$(find "$work" -name perf.log ! -path "$log")" ]; then
  echo "FAIL: perf.log written elsewhere: $(find "$work" -name perf.log ! -path "$log")"; failures=1
fi
if grep -Eq "$pass_pattern" "$work/stderr.txt"; then
  echo "ok:   pass line: $(grep -E "$pass_pattern" "$work/stderr.txt" | head -1)"
else
  echo "FAIL: no pass line on standard error:"; cat "$work/stderr.txt"; failures=1
fi
exit $failures
