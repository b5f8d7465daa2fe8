#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and runs
# every test there; any sanitizer report fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]    JOBS: build and test jobs (default: CPU count)
#   scripts/sanitize.sh --build-only            CC, CXX: the compilers (default: clang 14)
#
# scripts/configure_sanitized.sh configures the build (with clang, the fuzz targets' too:
# scripts/fuzz.sh then has nothing left to build). It compiles with clang, which builds the
# instrumented code in about half of GCC's time; GCC works too (CC=gcc CXX=g++).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}

scripts/configure_sanitized.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j"$jobs"
[ "${1:-}" != "--build-only" ] || exit 0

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
# A program run out of file descriptors (`ulimit -n`, on purpose) gets false reports from UBSan's
# vptr check, whose runtime needs a pipe to read an object's type: that test runs with the vptr
# check's reports suppressed, every other check on. It runs beside the others, on one core for
# most of a minute (each suppressed report takes the check's slow path).
descriptors='^SaveProgram\.ASaveThatCannotBeOpenedIsLeftAsItIsAndTheRunStops$'
UBSAN_OPTIONS=$UBSAN_OPTIONS:suppressions=$PWD/scripts/ubsan_out_of_descriptors.supp \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 900 -R "$descriptors" "$@" \
  >"$BUILD_DIR/descriptors-test.log" 2>&1 &
descriptors_run=$!
trap 'kill "$descriptors_run" 2>/dev/null || true' EXIT
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" --timeout 900 \
  -E "$drawing|$killing|$fair|$framing|$descriptors" "$@"
descriptors_status=0
wait "$descriptors_run" || descriptors_status=$?
cat "$BUILD_DIR/descriptors-test.log"
[ "$descriptors_status" -eq 0 ]
ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" --timeout 900 -R "$drawing" "$@"
