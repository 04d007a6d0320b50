#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and test, when they are missing.
# With --test, also what only the test command needs: clang and its sanitizer runtime.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev)
if [ "${1:-}" = --test ]; then
  # clang with its sanitizer runtime and libFuzzer (libclang-rt-14-dev) builds the sanitizer
  # build and the fuzz targets; desktop-file-utils, appstream, dpkg-dev, file, man-db and
  # lintian check what `cmake --install` and cpack make, and a virtual display (xvfb) with
  # xwininfo and xprop (x11-utils) shows the installed game's window and message box.
  packages+=(clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file man-db lintian xvfb x11-utils)
  # clang-format checks that the sources are laid out as .clang-format says.
  packages+=(clang-format)
  # Emscripten builds the web page (scripts/web.sh); Chromium runs its tests headless.
  packages+=(emscripten chromium)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
