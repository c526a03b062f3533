#!/usr/bin/env bash
# Installs the Debian packages a set of work needs. Safe to run again.
#   scripts/install-deps.sh demo   building the plugin and ruvofx, and rendering (PNG and video)
#   scripts/install-deps.sh test   all of that plus the test suite, the Windows build, wine and
#                                  the release checks (the default)
set -euo pipefail

demo=(
  cmake ninja-build g++ pkg-config
  ccache                 # the build compiles through it: a second clean build is mostly cache hits
  libegl-dev libegl-mesa0 libgl1-mesa-dri  # a headless GL 4.5 core context on Mesa's llvmpipe
  libstb-dev             # PNG reading and writing in the headless host
  nlohmann-json3-dev libcli11-dev  # the tools' presets (JSON) and command lines
  ffmpeg                 # video clips in and out of ruvofx render
  libglfw3-dev libimgui-dev  # ruvofx play's window and panel (left out of the build when missing)
)
test=(
  libgtest-dev           # unit and GL tests
  glslang-tools          # an independent GLSL compiler checks every assembled program
  clang-14 libclang-rt-14-dev  # libFuzzer for the entry-point fuzz target
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the Windows DLL
  wine wine64 xvfb xauth # runs the Windows build in a real Windows process
  xdotool imagemagick    # ruvofx play under Xvfb: input events and screenshots of the display
  libgl1 libglx-mesa0 libxrandr2 libxrender1 libxi6 libxcursor1  # what wine's X11 and OpenGL load
  unzip                  # the release check opens the Windows zip as an ordinary unpacker does
)

case "${1:-test}" in
  demo)
    packages=("${demo[@]}")
    # Recommended packages would bring video drivers and the like a headless render never loads.
    recommends=(--no-install-recommends)
    ;;
  test)
    packages=("${demo[@]}" "${test[@]}")
    # With recommended packages: wine finds the X11 and GL libraries it loads at run time among them.
    recommends=()
    ;;
  *)
    echo "usage: $0 [demo|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${recommends[@]}" "${missing[@]}" >/dev/null
