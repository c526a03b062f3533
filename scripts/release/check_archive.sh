#!/usr/bin/env bash
# Checks a download as a user gets it, against the build folder it was packed from:
#   scripts/release/check_archive.sh ARCHIVE BUILD VERSION WORK
# It unpacks into one folder named like the archive and holds the plugin, INSTALL.md, CHANGES.md
# and the licence text of every library a shipped file holds or loads (the Linux one also ruvofx); the plugin passes the linkage checks; the ruvofx
# beside it (Linux) or the build's (Windows, under wine) says VERSION; and the plugin from the
# archive renders the demo frame exactly as the build folder's plugin does. WORK is emptied first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

[ $# -eq 4 ] || { echo "usage: $0 ARCHIVE BUILD VERSION WORK" >&2; exit 2; }
archive=$(readlink -f "$1") build=$(cd "$2" && pwd) version=$3 work=$4

rm -rf "$work" && mkdir -p "$work/unpacked"
work=$(cd "$work" && pwd)
case $archive in
  *.zip)
    name=$(basename "$archive" .zip) plugin=RuvoFire.dll tools=()
    # unzip rather than cmake's own reader: the zip must open in ordinary unpackers.
    unzip -q "$archive" -d "$work/unpacked"
    ;;
  *.tar.gz)
    name=$(basename "$archive" .tar.gz) plugin=RuvoFire.so tools=(ruvofx)
    tar -xzf "$archive" -C "$work/unpacked"
    ;;
  *) echo "expected a .zip or .tar.gz: $archive" >&2; exit 2 ;;
esac
folder=$work/unpacked/$name

echo "== $name"
top=$(ls -A "$work/unpacked")
[ "$top" = "$name" ] || { echo "FAIL: expected one folder $name, found: $top"; exit 1; }
for file in "$plugin" "${tools[@]}" INSTALL.md CHANGES.md; do
  [ -s "$folder/$file" ] || { echo "FAIL: $file missing or empty"; exit 1; }
done
# Every library a shipped file holds or loads has its licence text beside it.
shipped=("$folder/$plugin")
for tool in "${tools[@]}"; do shipped+=("$folder/$tool"); done
for library in $("$root/scripts/release/linked_libraries.sh" "${shipped[@]}"); do
  [ -s "$folder/licences/$library.txt" ] || { echo "FAIL: no licence text for $library (licences/$library.txt)"; exit 1; }
done
echo "contents: $(cd "$folder" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"
"$root/scripts/release/check_linkage.sh" "$folder/$plugin"
# The tools beside the plugin carry their C++ runtime and ask no newer glibc of the machine.
for tool in "${tools[@]}"; do
  symbols=$(objdump -T "$folder/$tool")
  glibc=$(grep -o 'GLIBC_[0-9.]*' <<<"$symbols" | sed 's/GLIBC_//' | sort -uV | tail -1)
  echo "$tool needs glibc $glibc"
  ! grep -q 'GLIBCXX_\|CXXABI_' <<<"$symbols" || { echo "FAIL: $tool needs the system's C++ runtime"; exit 1; }
  [ "$(printf '%s\n2.35\n' "$glibc" | sort -V | tail -1)" = 2.35 ] || { echo "FAIL: $tool needs glibc $glibc"; exit 1; }
done

# The same demo frame from the unpacked plugin as from the build's, to the last bit.
if [ "$plugin" = RuvoFire.so ]; then
  ruvofx() { "$folder/ruvofx" "$@"; }
  local_path() { printf '%s' "$1"; }
else
  . "$root/tests/wine/wine_display.sh"
  trap stop_wine EXIT
  start_wine "$build/wineprefix" "$work/xvfb.log"
  ruvofx() { wine "$build/tools/ruvofx/ruvofx.exe" "$@" | tr -d '\r'; }
  local_path() { windows_path "$1"; }
fi
tool_version=$(ruvofx --version)
[ "$tool_version" = "$version" ] || { echo "FAIL: ruvofx says $tool_version, expected $version"; exit 1; }
ruvofx render "$(local_path "$folder/$plugin")" --out "$(local_path "$work/from_archive.png")"
ruvofx render "$(local_path "$build/$plugin")" --out "$(local_path "$work/from_build.png")"
if ! comparison=$(ruvofx compare "$(local_path "$work/from_archive.png")" "$(local_path "$work/from_build.png")"); then
  echo "FAIL: the archive's plugin renders the demo frame differently: $comparison"
  exit 1
fi
echo "demo frame, archive against build: $comparison"
echo "ok: $name"
