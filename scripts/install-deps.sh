#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and test, when they are missing.
set -euo pipefail
# clang and libclang-rt-14-dev (libFuzzer) build the fuzz targets; desktop-file-utils,
# appstream, dpkg-dev, file and man-db check what `cmake --install` and cpack make.
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev
          clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file man-db)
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
