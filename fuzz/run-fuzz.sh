#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) and runs each on
# a copy of its seeds and kept regressions for a short budget, side by side.
#   fuzz/run-fuzz.sh [seconds per target]     (default 20)
# Environment: ORVANE_FUZZ_BUILD_DIR (default build-fuzz), ORVANE_FUZZ_JOBS
# (targets at once, default the number of cores), ORVANE_FUZZ_BUILD_JOBS
# (compile jobs, default the number of cores), ORVANE_FUZZ_RUNS (a number of
# inputs instead of a time budget), ORVANE_FUZZ_KEEP (folder to keep the grown
# corpora and logs in), ORVANE_FUZZ_TARGETS (the targets to run, in this order).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-20}
build=${ORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${ORVANE_FUZZ_JOBS:-$(nproc)}

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORVANE_FUZZ=ON -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${ORVANE_FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_all

work=${ORVANE_FUZZ_KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${ORVANE_FUZZ_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
targets=${ORVANE_FUZZ_TARGETS:-$(sed -n 's/^zv_fuzz_target(\([a-z_]*\).*/\1/p' "$root/fuzz/CMakeLists.txt")}
targets=$(echo "$targets" | tr ' ' '\n')

# One target: its grown corpus starts from the committed seeds; a crash, hang
# or memory blow-up leaves its input in the work folder and fails the run.
run_one() {
  local name=$1
  local corpus="$work/$name/corpus"
  mkdir -p "$corpus"
  cp -r "$root/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
  local extra=()
  [ -d "$root/fuzz/regressions/$name" ] && extra+=("$root/fuzz/regressions/$name")
  [ -f "$root/fuzz/$name.dict" ] && extra=(-dict="$root/fuzz/$name.dict" "${extra[@]}")
  local budget=(-max_total_time="$seconds")
  [ -n "${ORVANE_FUZZ_RUNS:-}" ] && budget=(-runs="$ORVANE_FUZZ_RUNS")
  # The target's scratch files, in memory where it can be; gone also after a crash.
  local scratch
  scratch=$(mktemp -d /dev/shm/orvane-fuzz-"$name"-XXXXXX 2>/dev/null || mktemp -d)
  local status=0
  ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ORVANE_FUZZ_SCRATCH="$scratch" QT_QPA_PLATFORM=offscreen nice "$build/fuzz/fuzz_$name" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/$name/" "$corpus" "${extra[@]}" \
      >"$work/$name/log" 2>&1 || status=$?
  rm -rf "$scratch"
  if [ "$status" -eq 0 ]; then
    echo "fuzz_$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$name/log" | tail -1)"
  else
    echo "fuzz_$name FAILED; its log:" >&2
    tail -60 "$work/$name/log" >&2
    return 1
  fi
}
export -f run_one
export root build work seconds
# xargs reports a failed target with a non-zero status once all have run.
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
