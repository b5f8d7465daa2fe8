#!/usr/bin/env bash
# Regenerates the README's pictures (docs/pictures/*.png) with the real program, drawn offscreen.
# Usage: scripts/screenshots.sh [path/to/dojorush]   (default: build/dojorush)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/dojorush}"
out="$root/docs/pictures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

if [[ ! -x "$bin" ]]; then
    echo "screenshots: no program at $bin (build it first, or pass its path)" >&2
    exit 2
fi

# shot NAME SECONDS [SCRIPT LINES...]: a fresh save, a fixed seed, the last frame as NAME.png.
shot() {
    local name="$1" seconds="$2"
    shift 2
    printf '%s\n' "$@" >"$work/$name.jsonl"
    "$bin" --headless --seed 7 --save "$work/$name.db" --script "$work/$name.jsonl" \
        --seconds "$seconds" --size 1920x1080 --screenshot "$out/$name.png"
    echo "wrote $out/$name.png"
}

shot menu 2.5
shot fight 6 '{"at": 0.5, "press": "StartButton"}'
shot lose 30 '{"at": 0.5, "press": "StartButton"}'
shot inventory 2.5 '{"at": 0.5, "press": "InventoryButton"}'
