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

# shot NAME SECONDS [SCRIPT LINES...]: a fixed seed, the last frame as NAME.png, on a fresh save
# or on the progress given in $work/NAME.json.
shot() {
    local name="$1" seconds="$2"
    shift 2
    printf '%s\n' "$@" >"$work/$name.jsonl"
    if [[ -f "$work/$name.json" ]]; then
        "$bin" save import "$work/$name.json" --save "$work/$name.db" >/dev/null
    fi
    "$bin" --headless --seed 7 --save "$work/$name.db" --script "$work/$name.jsonl" \
        --seconds "$seconds" --size 1920x1080 --screenshot "$out/$name.png"
    echo "wrote $out/$name.png"
}

shot menu 2.5
# An enemy on its way in from the side, before the hero strikes.
shot fight 4.2 '{"at": 0.5, "press": "StartButton"}'
shot lose 30 '{"at": 0.5, "press": "StartButton"}'
# The first level's last stage passed: the boss fight, both fighters with their bars.
echo '{"LEVEL3": 0, "MISSIONLEVEL3": 3, "MISSION_COMPLETED3-0-3": 1}' >"$work/boss.json"
shot boss 3.9 '{"at": 0.5, "press": "StartButton"}'
# The first level's boss beaten with the attack button: the white belt presented, before OK.
cp "$work/boss.json" "$work/belt-award.json"
attacks=()
for i in $(seq 0 25); do
    attacks+=("{\"at\": $(awk "BEGIN { print 3.5 + $i * 0.35 }"), \"press\": \"AttackButton\"}")
done
shot belt-award 17 '{"at": 0.5, "press": "StartButton"}' "${attacks[@]}"
# A head item and a weapon bought and worn.
echo '{"HEADList": "{\"myItemIds\":[0,3]}", "CURRENT_HEAD": 3,
       "WEAPONList": "{\"myItemIds\":[0,3]}", "CURRENT_WEAPON": 3, "COIN3": 640}' \
    >"$work/inventory.json"
shot inventory 2.5 '{"at": 0.5, "press": "InventoryButton"}'
# A tap fight's kill and a melee blow, played by the built-in player: the flash, the sparks and
# the sword's trail at the frame of the blow.
autoshot() {
    local name="$1" frames="$2"
    "$bin" --headless --autoplay --seed 7 --save "$work/$name.db" --frames "$frames" \
        --size 960x540 --screenshot "$out/$name.png" >/dev/null
    echo "wrote $out/$name.png"
}
autoshot tap-kill 725
autoshot melee-hit 2355
