#!/usr/bin/env bash
# Writes every sound and music piece of the game to build/sounds/<name>.wav (or the folder given)
# and prints each one's length and peak level, to listen to them one by one.
#
#   scripts/sounds.sh [FOLDER]     BUILD: the build folder (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
folder=${1:-$build/sounds}
if [ ! -x "$build/dojorush" ]; then
  echo "sounds: $build/dojorush is not built (cmake --build $build)" >&2
  exit 1
fi
exec "$build/dojorush" sounds "$folder"
