#!/usr/bin/env bash
# Packs one platform's download from a build folder:
#   scripts/release/package.sh windows|linux BUILD VERSION DIST
# windows: DIST/RuvoFire-VERSION-windows-x64.zip    RuvoFire.dll
# linux:   DIST/RuvoFire-VERSION-linux-x86_64.tar.gz RuvoFire.so, ruvofx
# each with INSTALL.md, CHANGES.md and licences/, in one folder named like the archive. Prints the
# archive's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

[ $# -eq 4 ] || { echo "usage: $0 windows|linux BUILD VERSION DIST" >&2; exit 2; }
platform=$1 build=$(cd "$2" && pwd) version=$3 dist=$4

# The Debian package that ships FILE, and so the licence text that goes with it.
copyright_of() {
  local package
  package=$(dpkg -S "$(readlink -f "$1")" | head -1 | cut -d: -f1)
  [ -f "/usr/share/doc/$package/copyright" ] || { echo "no licence text found for $1" >&2; exit 1; }
  echo "/usr/share/doc/$package/copyright"
}

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

# Where the build's compiler (as CMake found it, the cross compiler's too) finds LIBRARY: the copy
# that was linked in.
linked_library() {
  local compiler
  compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -1)
  "$compiler" -print-file-name="$1"
}

# The licence texts go as "NAME=TEXT", the text read from the Debian package of what was linked in.
gcc_runtime=$(copyright_of "$(linked_library libstdc++.a)")
case $platform in
  windows)
    name=RuvoFire-$version-windows-x64
    files=("$build/RuvoFire.dll")
    # The DLL is linked with -static: the GCC runtime, the mingw-w64 C runtime start-up code and
    # winpthreads are inside it.
    mingw_runtime=$(copyright_of "$(linked_library libwinpthread.a)")
    licences=("libstdc++-libgcc.txt=$gcc_runtime" "mingw-w64-runtime.txt=$mingw_runtime")
    ;;
  linux)
    name=RuvoFire-$version-linux-x86_64
    files=("$build/RuvoFire.so" "$build/tools/ruvofx/ruvofx")
    # The plugin carries libstdc++ and libgcc inside; ruvofx reads and writes PNG files with stb.
    stb=$(copyright_of "$(cache_value STB_INCLUDE_DIR)/stb_image.h")
    licences=("libstdc++-libgcc.txt=$gcc_runtime" "stb.txt=$stb")
    ;;
  *) echo "unknown platform: $platform (windows or linux)" >&2; exit 2 ;;
esac

mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
folder=$staging/$name
mkdir -p "$folder/licences"
cp "${files[@]}" "$root/docs/INSTALL.md" "$root/CHANGES.md" "$folder/"
for entry in "${licences[@]}"; do
  cp "${entry#*=}" "$folder/licences/${entry%%=*}"
done

# cmake's own archiver writes both formats, so packing needs no zip program.
case $platform in
  windows) archive=$dist/$name.zip pack=(cf "$dist/$name.zip" --format=zip) ;;
  linux) archive=$dist/$name.tar.gz pack=(czf "$dist/$name.tar.gz" --format=gnutar) ;;
esac
rm -f "$archive"
(cd "$staging" && cmake -E tar "${pack[@]}" "$name")
echo "$archive"
