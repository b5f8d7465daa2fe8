#!/usr/bin/env bash
# Plays Dojo Rush: in a window where there is a display, otherwise the built-in player plays
# the story headless (one line per fight, then a summary). Arguments go to the program (headless:
# in place of the default --fights 10).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
[ -x "$BUILD_DIR/dojorush" ] || scripts/setup.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/dojorush" "$@"
fi
echo "no display: the built-in player plays headless instead (dojorush --headless --autoplay)" >&2
[ $# -gt 0 ] || set -- --fights 10
exec "$BUILD_DIR/dojorush" --headless --autoplay "$@"
