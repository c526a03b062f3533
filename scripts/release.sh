#!/usr/bin/env bash
# Builds a release from the committed sources and writes dist/:
#   RuvoFire-VERSION-windows-x64.zip      RuvoFire.dll, INSTALL.md, CHANGES.md, licences/
#   RuvoFire-VERSION-linux-x86_64.tar.gz  RuvoFire.so, ruvofx and the same documents
#   SHA256SUMS
# VERSION is the project's version and the commit, e.g. 1.0-abc1234. Both platforms are built
# afresh in build/release-linux and build/release-windows, then every archive is unpacked and
# checked: the plugin's linkage, and the demo frame rendered from it (under wine for the DLL)
# against the build's.
set -euo pipefail
cd "$(dirname "$0")/.."

# A release is a commit: uncommitted changes would end up in archives named after another one.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "the tree has uncommitted changes; commit or stash them first" >&2
  exit 1
fi

scripts/install-deps.sh test
jobs=$(nproc)
for platform in linux windows; do
  echo "== Release build: $platform"
  rm -rf "build/release-$platform"
  # The compiler's progress is kept in a log, shown only when the build fails.
  log=build/release-$platform.log
  mkdir -p build
  if ! { cmake --preset "release-$platform" && cmake --build --preset "release-$platform" -j "$jobs" \
           --target RuvoFire ruvofx; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "the $platform release build failed; the whole log is $log" >&2
    exit 1
  fi
done

echo "== Archives"
rm -rf dist  # only this release's files, so all of dist/ can be uploaded
scripts/release/make_archives.sh build/release-linux build/release-windows dist
