#!/bin/sh
# Runs a command and checks both how it ended and what it said:
#   expect.sh ok|fail REGEX COMMAND [ARG]...
# ok: exit status 0; fail: non-zero (and not a crash). REGEX (grep -E) must match the output,
# standard output and standard error together.
want=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
case $want in
  ok) [ $status -eq 0 ] || { echo "expected success, got exit status $status"; exit 1; } ;;
  fail)
    [ $status -ne 0 ] || { echo "expected failure, got exit status 0"; exit 1; }
    [ $status -lt 128 ] || { echo "crashed (exit status $status)"; exit 1; } ;;
  *) echo "expect.sh: first argument must be ok or fail"; exit 2 ;;
esac
printf '%s\n' "$output" | grep -Eq -- "$pattern" || { echo "output does not match: $pattern"; exit 1; }
