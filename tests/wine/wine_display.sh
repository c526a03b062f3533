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
  [ -d "$WINEPREFIX" ] || echo "creating the wine prefix $WINEPREFIX (about half a minute, once)"
  [ -n "${DISPLAY:-}" ] && return 0
  local number=99
  while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >"$2" 2>&1 &
  wine_xvfb_pid=$!
  export DISPLAY=":$number"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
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
