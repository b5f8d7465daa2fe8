#!/usr/bin/env bash
# Checks that a seeded headless run replays alike natively and in WebAssembly: runs the native
# program of BUILD_DIR and the node program of WEB_NODE_DIR (scripts/web.sh builds it) with the
# same arguments, each on a fresh save, and compares their event logs line by line, leaving out
# the fields that measure the machine rather than the game (wall_seconds, rss_kb, objects,
# menu_objects). Builds nothing.
#
#   scripts/replay_check.sh BUILD_DIR WEB_NODE_DIR [-- PROGRAM ARGUMENTS...]
#
# The program arguments default to: --headless --autoplay --fights 20 --seed 1. Exits 0 when the
# logs agree, 1 naming the first line where they differ (and each side's line), 2 when a program
# is missing or fails.
set -euo pipefail

say() { echo "replay_check.sh: $*" >&2; }
usage() { echo "usage: scripts/replay_check.sh BUILD_DIR WEB_NODE_DIR [-- PROGRAM ARGUMENTS...]" >&2; }

[ $# -ge 2 ] || { usage; exit 2; }
native=$1/dojorush
wasm=$2/dojorush_node.js
shift 2
run=(--headless --autoplay --fights 20 --seed 1)
if [ $# -gt 0 ]; then
  [ "$1" = "--" ] || { usage; exit 2; }
  shift
  run=("$@")
fi
[ -x "$native" ] || { say "no native program at $native (build it: cmake --build BUILD_DIR)"; exit 2; }
[ -f "$wasm" ] || { say "no node program at $wasm (build it: scripts/web.sh)"; exit 2; }
command -v node >/dev/null || { say "node is not installed (apt-get install nodejs)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_one NAME COMMAND...: runs the program with the run's arguments and its own save and log.
run_one() {
  local name=$1
  shift
  if ! "$@" "${run[@]}" --save "$work/$name.db" --events "$work/$name.jsonl" \
    >"$work/$name.out" 2>&1; then
    say "the $name run failed:"
    tail -n 20 "$work/$name.out" >&2
    exit 2
  fi
}
start=$SECONDS
run_one native "$native"
native_seconds=$((SECONDS - start))
start=$SECONDS
# Node's own fetch would take the program's file reads for downloads; it reads files plainly.
node_flags=()
node --no-experimental-fetch -e '' 2>/dev/null && node_flags+=(--no-experimental-fetch)
run_one node node "${node_flags[@]}" "$wasm"
node_seconds=$((SECONDS - start))

python3 - "$work/native.jsonl" "$work/node.jsonl" <<'EOF'
import json
import sys

MACHINE_FIELDS = ("wall_seconds", "rss_kb", "objects", "menu_objects")


def game_lines(path):
    """The log's lines as JSON without the machine's fields, keys in order."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                event = json.loads(line)
            except json.JSONDecodeError as error:
                sys.exit(f"replay_check.sh: {path}:{number}: not a JSON line ({error})")
            for field in MACHINE_FIELDS:
                event.pop(field, None)
            lines.append(json.dumps(event, sort_keys=True))
    return lines


native, node = game_lines(sys.argv[1]), game_lines(sys.argv[2])
for number, (a, b) in enumerate(zip(native, node), 1):
    if a != b:
        print(f"replay_check.sh: the logs differ from line {number}:\n  native: {a}\n  node:   {b}",
              file=sys.stderr)
        sys.exit(1)
if len(native) != len(node):
    shorter, longer = ("native", "node") if len(native) < len(node) else ("node", "native")
    extra = (node if len(native) < len(node) else native)[min(len(native), len(node))]
    print(f"replay_check.sh: the {shorter} log ends after line {min(len(native), len(node))}; "
          f"the {longer} one goes on with:\n  {extra}", file=sys.stderr)
    sys.exit(1)
print(f"replay_check.sh: the native and node runs wrote the same {len(native)} events")
EOF
say "native run ${native_seconds} s, node run ${node_seconds} s"
