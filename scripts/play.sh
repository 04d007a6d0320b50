#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from its package folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELKO_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
cd build/package
exec ./PELKO100.EXE
