#!/usr/bin/env bash
# Configures the build that scripts/sanitize.sh tests and scripts/fuzz.sh fuzzes, one for both:
# everything under AddressSanitizer and UndefinedBehaviorSanitizer and, with clang, instrumented
# for coverage too and with the fuzz targets (libFuzzer's main linked into those alone), so the
# game's code is compiled once for the two.
#
#   scripts/configure_sanitized.sh BUILD_DIR    CC, CXX: the compilers (default: clang 14,
#                                               installed when missing); GCC builds no fuzz targets
#
# The build is -O1, the usual level for ASan, with line tables only (-g1): enough for the reports'
# stacks, and quicker to build. It is a unity build (eight sources a compile): most of a source's
# compile time goes to the inline code of the headers it shares with its neighbours, and this
# compiles that code once for eight.
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -eq 1 ] || { echo "usage: scripts/configure_sanitized.sh BUILD_DIR" >&2; exit 2; }
build_dir=$1

if [ -z "${CXX:-}" ]; then
  scripts/install_clang.sh
  CC=clang-14
  CXX=clang++-14
fi
fuzz=OFF
[[ $("$CXX" --version 2>/dev/null) == *clang* ]] && fuzz=ON

bullet_source=$(scripts/fetch_source.sh bullet)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${CC:-cc}" -DCMAKE_CXX_COMPILER="$CXX" \
  -DDOJO_BULLET_SOURCE_DIR="$bullet_source" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DDOJO_SANITIZE=ON -DDOJO_FUZZ="$fuzz" -DDOJO_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
