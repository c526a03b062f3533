#!/usr/bin/env bash
# Checks what a built plugin needs from the machine it is installed on and what it shows a host:
#   scripts/release/check_linkage.sh RuvoFire.so|RuvoFire.dll
# The Linux plugin must export only its entry points (FFGL's two and the parameter descriptions
# ruvofx reads, all plain C names no host's own symbols can clash with), carry its C++ runtime inside (no
# libstdc++ or libgcc_s among its needed libraries, so it cannot clash with a host's own) and need
# no newer glibc than INSTALL.md promises. The Windows plugin must import nothing but DLLs every
# Windows has and the graphics driver's OpenGL, so a user installs one file. Prints what it measured.
set -euo pipefail
export LC_ALL=C  # the sort order of the names compared below

entry_points="RuvoFXParameterDescription SetLogCallback plugMain"  # as sorted byte by byte
# glibc libraries only: anything else would have to be on the user's machine already.
linux_libraries="ld-linux-x86-64.so.2 libc.so.6 libdl.so.2 libm.so.6 libpthread.so.0 librt.so.1"
newest_glibc=2.35  # the oldest glibc INSTALL.md names (Ubuntu 22.04)
# Part of every Windows since 7; OPENGL32.dll hands the calls to the graphics driver.
windows_dlls="advapi32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll opengl32.dll shell32.dll user32.dll"

[ $# -eq 1 ] || { echo "usage: $0 PLUGIN.so|PLUGIN.dll" >&2; exit 2; }
plugin=$1
[ -f "$plugin" ] || { echo "no such file: $plugin" >&2; exit 2; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Words of the first list that are not in the second, in order.
not_in() {
  local word
  for word in $1; do
    case " $2 " in *" $word "*) ;; *) printf '%s ' "$word" ;; esac
  done
}

one_line() { tr '\n' ' ' | sed 's/ *$//'; }

check_shared_object() {
  local exports needed glibc
  exports=$(nm -D --defined-only "$plugin" | awk '{print $3}' | sort | one_line)
  needed=$(readelf -d "$plugin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | one_line)
  glibc=$(objdump -T "$plugin" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -1)
  echo "exports: $exports"
  echo "needs:   $needed (glibc $glibc)"
  [ "$exports" = "$entry_points" ] || fail "exports other than $entry_points"
  [ -z "$(not_in "$needed" "$linux_libraries")" ] || fail "needs more than glibc: $(not_in "$needed" "$linux_libraries")"
  [ "$(printf '%s\n%s\n' "$glibc" "$newest_glibc" | sort -V | tail -1)" = "$newest_glibc" ] ||
    fail "needs glibc $glibc, newer than $newest_glibc"
}

check_dll() {
  local dump exports imports
  dump=$(x86_64-w64-mingw32-objdump -p "$plugin")
  exports=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
            sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort | one_line)
  imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f | one_line)
  echo "exports: $exports"
  echo "imports: $imports"
  [ "$exports" = "$entry_points" ] || fail "exports other than $entry_points"
  local lower
  lower=$(printf '%s' "$imports" | tr '[:upper:]' '[:lower:]')
  [ -z "$(not_in "$lower" "$windows_dlls")" ] || fail "imports DLLs Windows does not have: $(not_in "$lower" "$windows_dlls")"
}

echo "$plugin: $(stat -c %s "$plugin") bytes"
case $plugin in
  *.so) check_shared_object ;;
  *.dll) check_dll ;;
  *) echo "expected a .so or .dll file: $plugin" >&2; exit 2 ;;
esac
[ $failures -eq 0 ] || exit 1
