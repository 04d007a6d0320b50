#!/usr/bin/env bash
# Fuzzes the readers of outside bytes (data file, score file, input scripts, recordings, settings) with libFuzzer.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# runs each TARGET (data_file, score_file, input_script, recording, settings; all when none is named) for SECONDS
# (20 when not given) and fails when one finds a fault. Builds into build-fuzz/ with clang.
# Each target starts from its seed corpus in fuzz/corpus/TARGET and keeps what it learns in
# build-fuzz/corpus/TARGET; a failing input is saved in build-fuzz/findings/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(data_file score_file input_script recording settings)
dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPELKO_FUZZ=ON -DPELKO_TESTS=OFF -DPELKO_WINDOW=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target pelko_fuzzers
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t" "$dir/findings/$t"
  # Recordings bound their lines at 4096 bytes: inputs must be able to pass that.
  extra=()
  [ "$t" = recording ] && extra=(-max_len=20000)
  echo "== fuzzing $t for $seconds s =="
  if ! "$dir/fuzz/fuzz_$t" "$dir/corpus/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$dir/findings/$t/" "${extra[@]}" >"$dir/fuzz-$t.log" 2>&1; then
    tail -n 40 "$dir/fuzz-$t.log"
    echo "fuzz_$t found a fault; the input is in $dir/findings/$t/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units" "$dir/fuzz-$t.log" || true
done
