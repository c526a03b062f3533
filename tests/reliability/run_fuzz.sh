#!/usr/bin/env bash
# run_fuzz.sh [SECONDS] [LIBFUZZER_OPTIONS...]
#
# Builds the entry-point fuzz target with clang, libFuzzer and the address and undefined-behaviour
# sanitizers in build/fuzz, then fuzzes plugMain for SECONDS (60 by default) starting from the
# checked-in seed corpus. New inputs go to build/fuzz/corpus, never into the repository; a finding
# is written to build/fuzz/findings and fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DRUVO_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  >/dev/null
cmake --build "$build" -j "$(nproc)" --target ruvo_entry_fuzz

mkdir -p "$build/corpus" "$build/findings"
# The GL driver keeps allocations for the life of the process, so leaks are left to the GL-free
# tests (see scripts/test.sh).
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
"$build/tests/reliability/ruvo_entry_fuzz" "$build/corpus" tests/reliability/fuzz/corpus \
  -max_total_time="$seconds" -max_len=512 -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$@"
