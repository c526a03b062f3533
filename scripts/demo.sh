#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the plugin and the headless host, and renders the
# built-in demo through the plugin into out/demo/ as PNG frames.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target RuvoFire ruvofx

mkdir -p out/demo
build/default/tools/ruvofx/ruvofx render build/default/RuvoFire.so \
  --out out/demo --size 960x540 --frames 48 --fps 24 "$@"
echo "Demo frames written to out/demo/"
