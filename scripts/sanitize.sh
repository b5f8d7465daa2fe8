#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and runs
# every test there; any sanitizer report fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]    JOBS: build and test jobs (default: CPU count)
#                                               CC, CXX: the compilers (default: clang 14)
#
# It compiles with clang, which builds the instrumented code in about half of GCC's time;
# GCC works too (CC=gcc CXX=g++). UBSan's vptr check is off (see CMakeLists.txt). The build is
# -O1, the usual level for ASan, with line tables only (-g1): enough for the reports' stacks, and
# quicker to build. It is a unity build (eight sources a compile): most of a source's compile time
# goes to the inline code of the headers it shares with its neighbours, and this compiles that
# code once for eight.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}

if [ -z "${CXX:-}" ]; then
  scripts/install_clang.sh
  CC=clang-14
  CXX=clang++-14
fi
bullet_source=$(scripts/fetch_source.sh bullet)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${CC:-cc}" -DCMAKE_CXX_COMPILER="$CXX" \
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
# The camera's framing cases, each a fight played out, run on one landscape and one portrait screen
# of their four: the other two take the same code through other numbers, and the four make more
# than half of this run's time.
# (ctest names a parameterised case with its parameter after its screen.)
framing='^Screens/FightFramingTest\..*/(2340x1080|1080x1920)( |$)'
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" --timeout 900 \
  -E "$drawing|$killing|$fair|$framing" "$@"
ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" --timeout 900 -R "$drawing" "$@"
