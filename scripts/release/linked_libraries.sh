#!/usr/bin/env bash
# Names the libraries a shipped file holds or loads, one per line, as the archives name their
# licence texts (licences/NAME.txt):
#   scripts/release/linked_libraries.sh FILE...
# Read from the file itself, not from the build's settings, so a library that comes in by a new
# link is named too. glibc and Windows' own DLLs are the system's and need no text of ours.
#   libstdc++-libgcc   the GCC C++ runtime, linked in statically
#   mingw-w64-runtime  the mingw-w64 C runtime start-up code and winpthreads (Windows)
#   stb                PNG reading and writing, and Dear ImGui's font packing
#   imgui              Dear ImGui, play's panel
#   glfw               GLFW, play's window (loaded from the system)
#   egl                the EGL dispatch library the headless GL context comes through (loaded from
#                      the system)
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 FILE..." >&2; exit 2; }

for file in "$@"; do
  case $file in
    *.dll | *.exe)
      # Linked with -static: both runtimes are inside every Windows file we ship.
      echo libstdc++-libgcc
      echo mingw-w64-runtime
      ;;
    *)
      needed=$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
      symbols=$(nm -C --defined-only "$file" 2>/dev/null || true)
      case $needed in *libstdc++*) ;; *) grep -q ' std::' <<<"$symbols" && echo libstdc++-libgcc ;; esac
      grep -qE ' (stbi_|stbi_write_|stbtt_|stbrp_)' <<<"$symbols" && echo stb
      grep -q ' ImGui::' <<<"$symbols" && echo imgui
      grep -q '^libglfw\.so' <<<"$needed" && echo glfw
      grep -q '^libEGL\.so' <<<"$needed" && echo egl
      true  # a library not found is no failure
      ;;
  esac
done | sort -u
