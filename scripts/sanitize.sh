#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and runs
# every test there; any sanitizer report fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]    JOBS: build and test jobs (default: CPU count)
#
# UBSan's vptr check stays off (see CMakeLists.txt): GCC 12 miscompiles a call through a pointer to member function
# when it instruments it (the call gets a wrong `this`; the test crashes at -O0 as at -O2, and
# passes with ASan alone, under valgrind, and with every other UBSan check), so the reports it
# leads to are the compiler's, not the game's. The build is -O1, the usual level for ASan, with line
# tables only (-g1): enough for the reports' stacks, and quicker to build. It is a unity build
# (eight sources a compile): most of a source's compile time goes to the inline code of the headers
# it shares with its neighbours, and this compiles that code once for eight.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}

bullet_source=$(scripts/fetch_source.sh bullet)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDOJO_BULLET_SOURCE_DIR="$bullet_source" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DDOJO_SANITIZE=ON -DDOJO_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Tests that draw run with leak checks off: the GL driver's worker threads (Mesa's llvmpipe) make
# LeakSanitizer itself fail at exit, and the driver keeps its allocations until the process ends.
drawing='^(Render|UiRender)'
# The hundred-kill test stays with the plain build: here it would mostly time the instrumented
# program's start-up, and the autoplay test already plays the instrumented program through.
killing='^KillDuringPlay'
# So do the fair player's ten full runs: a measure of the game's balance, which the instrumented
# program would play out several times slower without reaching any code the other runs miss.
fair='^FairPlayRuns'
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" --timeout 900 -E "$drawing|$killing|$fair" "$@"
ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" --timeout 900 -R "$drawing" "$@"
