#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev           # unit and GL tests
  libegl-dev libegl-mesa0 libgl1-mesa-dri  # a headless GL 4.5 core context on Mesa's llvmpipe
  glslang-tools          # an independent GLSL compiler checks every assembled program
  libstb-dev             # PNG reading and writing in the headless host
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the Windows DLL
  wine wine64 xvfb xauth # runs the Windows build in a real Windows process
  libgl1 libglx-mesa0 libxrandr2 libxrender1 libxi6 libxcursor1  # what wine's X11 and OpenGL load
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# With recommended packages: wine finds the X11 and GL libraries it loads at run time among them.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
