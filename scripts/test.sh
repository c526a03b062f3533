#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test: the Linux build's unit and GL tests, the
# same under address and undefined-behaviour sanitizers, about a minute of fuzzing the entry point,
# the Windows build under wine, and the release archives packed from those builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs=$(nproc)

echo "== Linux build and tests"
# On explicitly: an older scripts/demo.sh switched the tests off in this folder (it now builds in
# build/demo).
cmake --preset default -DRUVO_BUILD_TESTS=ON >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -L unit -j "$jobs"
ctest --preset default -L gl -j "$jobs"

echo "== Sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# The GL driver and the sanitizer runtime keep some memory for the whole process (see the
# suppressions); once a GL test has loaded and unloaded libraries those allocations can no longer
# be told apart, so leaks are checked in the tests without GL.
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -L unit -j "$jobs"
# The reliability suite runs once, above; under the sanitizers the fuzz target below covers it.
# The slow tests (long frame sequences) run once, above, too.
ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -L gl -LE "reliability|slow" -j "$jobs"

# About a minute of fuzzing from the checked-in seeds, with a fixed seed and a fixed number of
# inputs, so every run explores the same inputs and a failure can be replayed. For longer runs
# with fresh seeds: tests/reliability/run_fuzz.sh SECONDS.
echo "== Entry-point fuzzing, 500 inputs"
tests/reliability/run_fuzz.sh 600 -seed=1 -runs=500

echo "== Windows build under wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
tests/wine/run_wine_tests.sh build/default build/windows

# The downloads packed from these builds and checked as scripts/release.sh does (that script
# builds both platforms afresh, too long for every run).
echo "== Release archives from the test builds"
rm -rf build/release-check
scripts/release/make_archives.sh build/default build/windows build/release-check
