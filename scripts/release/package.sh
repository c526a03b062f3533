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

case $platform in
  windows) name=RuvoFire-$version-windows-x64 files=("$build/RuvoFire.dll") ;;
  linux) name=RuvoFire-$version-linux-x86_64 files=("$build/RuvoFire.so" "$build/tools/ruvofx/ruvofx") ;;
  *) echo "unknown platform: $platform (windows or linux)" >&2; exit 2 ;;
esac

# The licence text of each library the files hold or load (linked_libraries.sh names them), read
# from the Debian package of the copy that was linked.
licence_text() {
  case $1 in
    libstdc++-libgcc) copyright_of "$(linked_library libstdc++.a)" ;;
    mingw-w64-runtime) copyright_of "$(linked_library libwinpthread.a)" ;;
    stb) copyright_of "$(cache_value STB_INCLUDE_DIR)/stb_image.h" ;;
    imgui) copyright_of "$(cache_value IMGUI_STATIC_LIBRARY)" ;;
    glfw) copyright_of "$(ldconfig -p | sed -n 's/.*libglfw\.so\.3 .*=> //p' | head -1)" ;;
    egl) copyright_of "$(ldconfig -p | sed -n 's/.*libEGL\.so\.1 .*=> //p' | head -1)" ;;
    *) echo "no licence text known for $1: add it to $0" >&2; exit 1 ;;
  esac
}
licences=()
for library in $("$root/scripts/release/linked_libraries.sh" "${files[@]}"); do
  licences+=("$library.txt=$(licence_text "$library")")
done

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
