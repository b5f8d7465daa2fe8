#!/usr/bin/env bash
# Installs clang 14 with its sanitizer and libFuzzer runtimes, which the sanitizer and fuzz builds
# compile with (GCC takes about twice as long over the instrumented code).
set -euo pipefail
"$(dirname "$0")/install_packages.sh" clang-14 libclang-rt-14-dev
