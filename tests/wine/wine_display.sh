# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under wine: an X display with GLX for wine's
# opengl32 and Mesa's llvmpipe behind it, quiet wine settings, and Windows names for local paths.
#   start_wine PREFIX LOG   the wine prefix to use (made on first use) and Xvfb's log file
#   stop_wine               ends wine's server and the Xvfb started here (none when DISPLAY was set)
#   windows_path PATH       the path as a Windows program sees it (Z:\...)

wine_xvfb_pid=

start_wine() {
  export WINEDEBUG=-all
  export WINEPREFIX=$1
  export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko install prompts in a fresh prefix
  export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
  if [ -z "${DISPLAY:-}" ]; then
    local number=99
    while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >"$2" 2>&1 &
    wine_xvfb_pid=$!
    export DISPLAY=":$number"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  fi
  # Making a prefix, wine reports the components switched off above as missing ("rundll32.exe
  # c0000135"), which is no fault of ours: made here, once, with its messages kept in the log.
  if [ ! -d "$WINEPREFIX" ]; then
    echo "creating the wine prefix $WINEPREFIX (about half a minute, once)"
    wineboot --init >>"$2" 2>&1 || true
    wineserver -w 2>/dev/null || true
  fi
}

stop_wine() {
  wineserver -k 2>/dev/null
  if [ -n "$wine_xvfb_pid" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null && wait "$wine_xvfb_pid" 2>/dev/null
    wine_xvfb_pid=
  fi
  return 0
}

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
