#!/usr/bin/env bash
# Sets up a fresh Debian machine with what building and rendering need (no test or Windows
# tools), builds the plugin and the headless host, and renders the built-in demo through the
# plugin into out/demo.mp4, the fire over the performer's own frame.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh demo
# The test suite needs packages the demo does not install; scripts/test.sh switches it back on.
cmake --preset default -DRUVO_BUILD_TESTS=OFF >/dev/null
cmake --build --preset default -j "$(nproc)" --target RuvoFire ruvofx

mkdir -p out
build/default/tools/ruvofx/ruvofx render build/default/RuvoFire.so \
  --out out/demo.mp4 --size 960x540 --frames 48 --fps 24 "$@"
echo "Demo written to out/demo.mp4"
