#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-asan, the build scripts/sanitize.sh tests, and runs each one for SECONDS (default
# 30) from its seed corpus. Fails on any crash, leak, hang or sanitizer report; the input that did
# it is left in build-asan/artifacts/<target>/ (keep it in fuzz/regressions/<target>/ once fixed).
#
#   scripts/fuzz.sh [SECONDS]      JOBS: build jobs, FUZZ_JOBS: targets run at once (both
#                                  default to the CPU count); CC, CXX: a clang other than 14
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
BUILD_DIR=${FUZZ_BUILD_DIR:-${ASAN_BUILD_DIR:-build-asan}}
jobs=${FUZZ_JOBS:-$(nproc)}
build_jobs=${JOBS:-$(nproc)}
targets=(script json_record save_import mission_catalogue item_catalogue game_settings controller_json scene_data)

# The whole program but Bullet (which no reader reaches) is instrumented for coverage so the fuzzer
# sees inside the readers; only the targets get libFuzzer's main.
scripts/configure_sanitized.sh "$BUILD_DIR"
grep -q '^DOJO_FUZZ:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt" ||
  { echo "fuzz.sh: the fuzz targets need clang, and CXX=${CXX:-} is not" >&2; exit 2; }
cmake --build "$BUILD_DIR" -j"$build_jobs" --target fuzz_all

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_one() {
  local target=$1
  local work="$BUILD_DIR/corpus/$target" artifacts="$BUILD_DIR/artifacts/$target/"
  mkdir -p "$work" "$artifacts" "fuzz/corpus/$target"
  local seeds=("fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && seeds+=("fuzz/regressions/$target")
  # New inputs go to the first folder: the build's copy, so the kept corpus stays hand-picked.
  "$BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -dict=fuzz/json.dict -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$work" "${seeds[@]}" >"$BUILD_DIR/fuzz-$target.log" 2>&1
}

status=0
pids=()
names=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || { echo "FAIL fuzz_${names[0]}"; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "FAIL fuzz_${names[$i]}"; status=1; }
done

for target in "${targets[@]}"; do
  log="$BUILD_DIR/fuzz-$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  printf '%-24s %10s runs  %s\n' "fuzz_$target" "${runs:-?}" "$cov"
  if grep -q -E '^==[0-9]+==ERROR|^SUMMARY: |runtime error:|broken promise' "$log"; then
    grep -E 'ERROR|SUMMARY|runtime error|broken promise|Test unit written' "$log" | head -5
    status=1
  fi
done
[ $status -eq 0 ] && echo "fuzzing: no crash in $seconds s per target" || echo "fuzzing: FAILED (logs in $BUILD_DIR/fuzz-*.log)"
exit $status
