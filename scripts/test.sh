#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer, which also plays the random-play soak (long games from fixed
# seeds through pelko-run). Then fuzzes each file reader for 20 seconds (scripts/fuzz.sh).
# Needs no display, no sound device and no network.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for kind in normal sanitize; do
  dir=build-test-$kind
  sanitize=OFF
  soak=(-LE soak)
  if [ "$kind" = sanitize ]; then
    sanitize=ON
    soak=()
  fi
  echo "== $kind build =="
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKO_SANITIZE=$sanitize >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs" "${soak[@]}")
done
echo "== fuzzing =="
scripts/fuzz.sh 20
echo "All tests passed in both builds, and the fuzzers found nothing."
