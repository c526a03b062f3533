#!/usr/bin/env bash
# Packs and checks both downloads from a Linux and a Windows build folder, and writes their
# checksums:
#   scripts/release/make_archives.sh LINUX_BUILD WINDOWS_BUILD DIST
# DIST gets RuvoFire-VERSION-linux-x86_64.tar.gz, RuvoFire-VERSION-windows-x64.zip and SHA256SUMS,
# VERSION being what the Linux build's ruvofx says (the project's version and the commit). Used
# by scripts/release.sh on fresh release builds and by scripts/test.sh on the test builds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

[ $# -eq 3 ] || { echo "usage: $0 LINUX_BUILD WINDOWS_BUILD DIST" >&2; exit 2; }
linux=$1 windows=$2 dist=$3

version=$("$linux/tools/ruvofx/ruvofx" --version)
tarball=$("$here/package.sh" linux "$linux" "$version" "$dist")
zip=$("$here/package.sh" windows "$windows" "$version" "$dist")

work=$(mktemp -d)
"$here/check_archive.sh" "$tarball" "$linux" "$version" "$work/linux"
"$here/check_archive.sh" "$zip" "$windows" "$version" "$work/windows"
rm -rf "$work"

(cd "$dist" && sha256sum "$(basename "$tarball")" "$(basename "$zip")" >SHA256SUMS)
echo "== $(cd "$dist" && pwd)"
(cd "$dist" && ls -l "$(basename "$tarball")" "$(basename "$zip")" SHA256SUMS)
