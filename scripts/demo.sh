#!/usr/bin/env bash
# Sets up a fresh Debian machine with what building and rendering need (no test or Windows
# tools), builds the plugin, the headless host and the benchmark, and renders the built-in demo
# through the plugin into out/demo.mp4.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh demo
# A build folder of its own, without the tests (their packages are not installed here), so the
# test build scripts/test.sh keeps in build/default is left as it is.
cmake --preset demo >/dev/null
cmake --build --preset demo -j "$(nproc)" --target RuvoFire ruvofx ruvo_bench

mkdir -p out
build/demo/tools/ruvofx/ruvofx render build/demo/RuvoFire.so \
  --out out/demo.mp4 --size 960x540 --frames 48 --fps 24 "$@"
echo "The plugin is build/demo/RuvoFire.so; to run ruvofx by name from here:"
echo "  export PATH=\"\$PWD/build/demo/tools/ruvofx:\$PATH\""
