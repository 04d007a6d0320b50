#!/usr/bin/env bash
# The whole test command: checks the sources' layout, builds the game and runs every test
# twice, once built by g++ and once by clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# so two compilers check every change, and once more by g++ without SDL2 (no window program);
# every build treats warnings as errors. The g++ build also runs each benchmark
# briefly, so that they keep building and working; the sanitizer build also plays the
# random-play soak (long games from fixed seeds through pelko-run). Last, each file reader is
# fuzzed for 20 seconds (scripts/fuzz.sh). Needs no display, no sound device and no network. Each step below is one line; a new step is a new line (or a new function).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)

echo "== layout of the sources =="
scripts/check-format.sh

# build NAME COMPILER [CMAKE OPTION...]: configures and builds build-test-NAME. A folder
# configured for another compiler is started afresh: CMake would drop the options given here.
build() {
  local name=$1 cxx
  cxx=$(command -v "$2")
  shift 2
  local dir=build-test-$name
  echo "== $name build ($cxx) =="
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$cxx" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$cxx" -DPELKO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# run_tests NAME [CTEST OPTION...]: runs the tests of build-test-NAME.
run_tests() {
  local name=$1
  shift
  echo "== $name tests =="
  (cd "build-test-$name" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs" "$@")
}

# run_benchmarks NAME: runs every benchmark of build-test-NAME for a moment. The figures
# mean nothing here; a benchmark that crashes or reports an error fails the command.
run_benchmarks() {
  echo "== $1 benchmarks (a short run; figures not meaningful) =="
  local out
  out=$("build-test-$1/pelko_bench" --benchmark_min_time=0.01 2>&1) || { echo "$out"; return 1; }
  echo "$out"
  if grep -q "ERROR OCCURRED" <<<"$out"; then
    echo "A benchmark reported an error." >&2
    return 1
  fi
}

build normal g++ -DPELKO_BENCH=ON
run_tests normal -LE soak
run_benchmarks normal

# A build that finds no SDL2, as on a machine without libsdl2-dev: no window program, and still
# every recorded game plays back.
build nowindow g++ -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=TRUE
run_tests nowindow -LE soak

build sanitize clang++ -DPELKO_SANITIZE=ON -DPELKO_BENCH=ON
run_tests sanitize

echo "== fuzzing =="
scripts/fuzz.sh 20

# web_tests: builds the web page (scripts/web.sh) and plays it in headless Chromium through
# playwright-core from npm (tests/web), which drives the system's Chromium and downloads none.
web_tests() {
  echo "== web page in headless Chromium =="
  scripts/web.sh
  if ! command -v npm >/dev/null; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq nodejs npm
  fi
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && timeout 600 node --test --test-concurrency=1 .)
}
web_tests

echo "All tests passed in both builds and in the browser, and the fuzzers found nothing."
