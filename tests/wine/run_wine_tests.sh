#!/bin/bash
# Runs the Windows build under wine and checks it against the Linux build:
#   tests/wine/run_wine_tests.sh [LINUX_BUILD] [WINDOWS_BUILD] [PLUGIN]
# Defaults: build/default, build/windows, RuvoFire. PLUGIN names LINUX_BUILD/PLUGIN.so and
# WINDOWS_BUILD/PLUGIN.dll (fxhost_test_plugin checks the host alone). Checks that the DLL exports
# plugMain, SetLogCallback (and RuvoFire its parameter descriptions) undecorated, that `ruvofx info --json` prints the same on both, and
# that a short render matches within a small tolerance (both render with Mesa's llvmpipe), and
# for RuvoFire that perf.log follows the Windows user folder rules.
# Needs wine, Xvfb (started on a free display when DISPLAY is unset) and mingw-w64's objdump.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(cd "${1:-$root/build/default}" && pwd) || exit 2
windows=$(cd "${2:-$root/build/windows}" && pwd) || exit 2
plugin=${3:-RuvoFire}
tolerance=2

linux_tool=$linux/tools/ruvofx/ruvofx
windows_tool=$windows/tools/ruvofx/ruvofx.exe
so=$linux/$plugin.so
dll=$windows/$plugin.dll
for file in "$linux_tool" "$windows_tool" "$so" "$dll"; do
  [ -f "$file" ] || { echo "missing: $file (build both presets first)"; exit 2; }
done

out=$windows/wine_check/$plugin
rm -rf "$out" && mkdir -p "$out"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

# 1. The entry points leave the DLL under their plain names (the parameter descriptions are ours:
#    the pass-through fixture has none).
exports=$(x86_64-w64-mingw32-objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
          sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p')
entry_points="plugMain SetLogCallback"
[ "$plugin" = RuvoFire ] && entry_points="$entry_points RuvoFXParameterDescription"
for name in $entry_points; do
  if printf '%s\n' "$exports" | grep -qx "$name"; then pass "$plugin.dll exports $name"
  else fail "$plugin.dll does not export $name undecorated; exports: $(echo $exports)"; fi
done

# 2. An X display with GLX for wine's opengl32, unless there is one already.
. "$root/tests/wine/wine_display.sh"
trap stop_wine EXIT
start_wine "$windows/wineprefix" "$out/xvfb.log"

# 3. The same identity and parameter table. The tools' own versions are left out: two builds made
#    at different commits still load the same plugin alike.
without_tool_version() { sed 's/,"ruvofxVersion":"[^"]*"//'; }
"$linux_tool" info "$so" --json 2>"$out/linux_info.err" | without_tool_version >"$out/linux_info.json"
linux_status=${PIPESTATUS[0]}
wine "$windows_tool" info "$(windows_path "$dll")" --json 2>"$out/wine_info.err" | without_tool_version \
  >"$out/wine_info.json"
wine_status=${PIPESTATUS[0]}
if [ $linux_status -ne 0 ] || [ $wine_status -ne 0 ]; then
  fail "info exit status: linux $linux_status, wine $wine_status"
  cat "$out/linux_info.err" "$out/wine_info.err"
elif cmp -s "$out/linux_info.json" "$out/wine_info.json"; then
  pass "info --json identical ($(wc -c <"$out/linux_info.json") bytes)"
else
  fail "info --json differs:"
  diff <(tr ',' '\n' <"$out/linux_info.json") <(tr ',' '\n' <"$out/wine_info.json") | head -20
fi

# 4. The same pictures: the defaults, and debris pieces breaking off the moving figure.
render_pictures() {
  local name=$1
  shift
  "$linux_tool" render "$so" "$@" --out "$out/linux_$name" 2>"$out/linux_$name.err"
  linux_status=$?
  wine "$windows_tool" render "$(windows_path "$dll")" "$@" --out "$(windows_path "$out/wine_$name")" \
    2>"$out/wine_$name.err"
  wine_status=$?
  if [ $linux_status -ne 0 ] || [ $wine_status -ne 0 ]; then
    fail "$name render exit status: linux $linux_status, wine $wine_status"
    cat "$out/linux_$name.err" "$out/wine_$name.err"
  else
    comparison=$("$linux_tool" compare "$out/linux_$name" "$out/wine_$name" --tolerance $tolerance 2>&1)
    if [ $? -eq 0 ]; then pass "$name renders match: $comparison (tolerance $tolerance)"
    else fail "$name renders differ: $comparison"; fi
  fi
}
render_pictures render --frames 3 --size 320x180
render_pictures debris --frames 12 --size 320x180 --set Material=Solid --set Debris=1

# 5. The performance log under the Windows folder rules (RuvoFire only: the pass-through fixture
#    has no monitor). Wine sets USERPROFILE and PUBLIC itself, but OneDrive comes through: it names
#    a folder whose name is not ASCII (so getenv hands it over in the ANSI code page) with the only
#    perf_on marker. The folder list must come out in order with the marker seen, and a render must
#    leave perf.log in that folder and nowhere else.
probe=$windows/tests/wine/user_folders_probe.exe
if [ "$plugin" = RuvoFire ] && [ -f "$probe" ]; then
  perf=$out/perf
  marked="$perf/Zo$(printf '\303\253')"  # Zoë
  mkdir -p "$marked/Documents/RuvoFX"
  : >"$marked/Documents/RuvoFX/perf_on"
  perf_env() { env -u FX_PERF -u FX_PASS_TIMES OneDrive="$(windows_path "$marked")" "$@"; }
  perf_env wine "$probe" 2>"$out/folders.err" | tr -d '\r' >"$out/folders.txt"
  # Documents from the shell, OneDrive (marked), USERPROFILE's and PUBLIC's Documents.
  t=$(printf '\t') b='\\'
  matched=0 n=0
  for shape in "^C:${b}users${b}[^${b}]+${b}Documents${b}RuvoFX${b}$t-\$" \
               "^Z:${b}.*${b}perf${b}Zo.+${b}Documents${b}RuvoFX${b}${t}marker\$" \
               "^C:${b}users${b}[^${b}]+${b}Documents${b}RuvoFX${b}$t-\$" \
               "^C:${b}users${b}Public${b}Documents${b}RuvoFX${b}$t-\$"; do
    n=$((n + 1))
    sed -n "${n}p" "$out/folders.txt" | LC_ALL=C grep -Eq "$shape" && matched=$((matched + 1))
  done
  if [ "$(wc -l <"$out/folders.txt")" -eq 4 ] && [ $matched -eq 4 ]; then
    pass "user folders: Documents, OneDrive (marker found through the ANSI name), USERPROFILE, PUBLIC"
  else
    fail "user folders ($matched of 4 as expected), got:"; cat "$out/folders.txt" "$out/folders.err"
  fi

  # The first line needs 5 s of frames on the wall clock.
  log="$marked/Documents/RuvoFX/perf.log"
  for frames in 16 48 144; do
    perf_env wine "$windows_tool" render "$(windows_path "$dll")" --frames $frames --size 160x90 --fps 60 --overwrite \
      --out "$(windows_path "$out/perf_frames")" 2>"$out/perf_render.err" || break
    [ -s "$log" ] && break
  done
  number='[0-9]+\.[0-9]+'
  line="^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  Ruvo Fire           160x90    scale 100% +$number fps"
  line="$line  gpu +-?$number ms \(max +$number\)  cpu +$number ms \(max +$number\)$"
  elsewhere=$(find "$perf" -name perf.log ! -path "$log")
  if [ -s "$log" ] && ! tr -d '\r' <"$log" | grep -Evq "$line" && [ -z "$elsewhere" ]; then
    pass "perf.log in the marker's folder: $(head -1 "$log")"
  else
    fail "perf.log missing, malformed or elsewhere ($elsewhere):"; cat "$log" "$out/perf_render.err" 2>/dev/null
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed; outputs in $out"
  exit 1
fi
echo "all wine checks passed for $plugin"
