#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/ (index.html and its files), to be served
# by any web server: python3 -m http.server -d build-web/site
# Installs Debian's Emscripten when it is missing. The package files and the length stamper
# are host programs: a native build in build-web/native makes them (only those targets).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! command -v em++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: emscripten"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends emscripten
fi
# Debian's emcc runs its JavaScript optimiser with node, which must find Debian's acorn.
export NODE_PATH=/usr/share/nodejs

echo "== native package files =="
cmake -S . -B build-web/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELKO_TESTS=OFF -DPELKO_WINDOW=OFF >/dev/null
cmake --build build-web/native -j "$(nproc)" --target pelko_package pelko-stamp-lengths pelko-icons

echo "== web page =="
# Debian's toolchain file names a node option that Node 20 refuses; nothing runs under it here.
emcmake cmake -S web -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch" \
  -DPELKO_NATIVE_PACKAGE="$PWD/build-web/native/package" \
  -DPELKO_STAMP_LENGTHS="$PWD/build-web/native/pelko-stamp-lengths" \
  -DPELKO_ICONS="$PWD/build-web/native/pelko-icons" \
  -DPELKO_SITE="$PWD/build-web/site" >/dev/null
cmake --build build-web/wasm -j "$(nproc)"
echo "The page is in build-web/site: python3 -m http.server -d build-web/site, then open http://localhost:8000/"
