#!/usr/bin/env bash
# Soak: the built-in player plays 1000 fights headless, then the run is checked for slow faults
# that short tests miss:
#   - no "error" line in the event log;
#   - after every fight the scene is back to its menu's objects: after the first tenth of the
#     fights no reading rises above the highest of the first tenth;
#   - resident memory is flat over the fights after the first tenth (growth < 2 MB or < 3 %);
#   - the story got past level 1 (LEVEL3 >= 2 in the save).
# Prints a short summary; exits 1 when a check fails (the run's files are then kept).
#
#   scripts/soak.sh                      run and check (FIGHTS, SEED, DOJO_BINARY may be set)
#   scripts/soak.sh --check EVENTS [SAVE]  check the files of an earlier run only
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."

FIGHTS=${FIGHTS:-1000}
SEED=${SEED:-7}
BIN=${DOJO_BINARY:-build/dojorush}

check() {  # check EVENTS SAVE FIGHTS
  python3 - "$@" <<'PY'
import json, sqlite3, statistics, sys

events, save, fights = sys.argv[1], sys.argv[2], int(sys.argv[3])
failures = []

errors, unreadable, rows = [], 0, []
with open(events, encoding="utf-8", errors="replace") as f:
    for number, text in enumerate(f, 1):
        if not text.strip():
            continue
        try:
            line = json.loads(text)
        except ValueError:
            unreadable += 1
            continue
        if not isinstance(line, dict):
            unreadable += 1
        elif line.get("type") == "error":
            errors.append((number, line.get("text", "")))
        elif line.get("type") == "autoplay":
            rows.append(line)

if unreadable:
    failures.append(f"{unreadable} event line(s) are not JSON objects")
for number, text in errors[:5]:
    failures.append(f"error at line {number}: {text}")
if len(errors) > 5:
    failures.append(f"... {len(errors) - 5} more error line(s)")

if len(rows) < fights:
    failures.append(f"{len(rows)} fights reported, {fights} expected")
needed = ("fight", "objects", "menu_objects", "rss_kb")
bad = [r for r in rows if not all(isinstance(r.get(k), int) for k in needed)]
if bad:
    failures.append(f"{len(bad)} autoplay line(s) lack one of {', '.join(needed)}: {bad[0]}")
rows = [r for r in rows if r not in bad]

# Objects left behind. The reading leaves out the hero, the arena and the inventory page; what
# remains still follows the screens' lists (a stage's mission rows), so it moves in a small band.
# A fight that leaves something behind lifts the band for good: after the first tenth no reading
# may rise above the highest of the first tenth.
first = rows[: max(1, len(rows) // 10)]
ceiling = max(r["objects"] for r in first) if rows else 0
leaky = [r for r in rows[len(first):] if r["objects"] > ceiling]
for r in leaky[:5]:
    failures.append(f"fight {r['fight']}: {r['objects']} scene objects back at the menu, "
                    f"above the {ceiling} of the first {len(first)} fights "
                    f"({r['menu_objects']} at the first menu)")
if len(leaky) > 5:
    failures.append(f"... {len(leaky) - 5} more fight(s) leave objects behind")
if leaky:
    counts = [r["objects"] for r in rows]
    failures.append(f"objects back at the menu range {min(counts)}-{max(counts)} "
                    f"({counts[-1]} after the last fight); the first menu had "
                    f"{rows[0]['menu_objects']}")

# Memory: the first tenth warms caches and pools; after it the resident size must stay flat.
growth = None
if len(rows) >= 20:
    settled = rows[len(rows) // 10:]
    window = max(5, len(settled) // 20)
    start = statistics.median(r["rss_kb"] for r in settled[:window])
    end = statistics.median(r["rss_kb"] for r in settled[-window:])
    peak = max(r["rss_kb"] for r in settled)
    growth = end - start
    if growth >= 2048 and growth >= 0.03 * start:
        failures.append(f"resident memory grew {growth / 1024:.1f} MiB over fights "
                        f"{settled[0]['fight']}-{settled[-1]['fight']} "
                        f"({start / 1024:.1f} -> {end / 1024:.1f} MiB, peak {peak / 1024:.1f})")
else:
    failures.append("too few fights to judge memory")

level = None
try:
    db = sqlite3.connect(f"file:{save}?mode=ro", uri=True)
    found = db.execute("SELECT value FROM prefs WHERE key = 'LEVEL3'").fetchone()
    level = int(found[0]) if found else 0
    db.close()
except (sqlite3.Error, ValueError) as e:
    failures.append(f"cannot read LEVEL3 from {save}: {e}")
if level is not None and level < 2:
    failures.append(f"the story is still at level {level} (LEVEL3 < 2)")

modes = {}
for r in rows:
    mode = str(r.get("mode", "?")).split(" ")[0]
    modes[mode] = modes.get(mode, 0) + 1
# Each line times its own fight.
sim = sum(r.get("sim_seconds") or 0 for r in rows)
wall = sum(r.get("wall_seconds") or 0 for r in rows)
print(f"soak: {len(rows)} fights ({', '.join(f'{n} {m}' for m, n in sorted(modes.items()))}), "
      f"{len(errors)} error line(s), {len(leaky)} fight(s) leaving objects")
if rows:
    rss = [r["rss_kb"] for r in rows]
    print(f"soak: resident memory {rss[0] / 1024:.1f} MiB after fight 1, "
          f"{rss[-1] / 1024:.1f} MiB at the end, growth after the first tenth "
          f"{'?' if growth is None else f'{growth:+.0f} KiB'}")
print(f"soak: LEVEL3 = {level}; fights took {sim:.0f} s simulated, {wall:.0f} s wall clock")
for f in failures:
    print("FAIL: " + f)
print("soak: " + ("FAILED" if failures else "passed"))
sys.exit(1 if failures else 0)
PY
}

if [ "${1:-}" = "--check" ]; then
  [ $# -ge 2 ] || { echo "usage: scripts/soak.sh --check EVENTS [SAVE]" >&2; exit 2; }
  # Paths are the caller's.
  cd "$caller"
  check "$2" "${3:-/nonexistent}" "$FIGHTS"
  exit $?
fi

[ -x "$BIN" ] || { echo "soak: no program at $BIN (build it first, or set DOJO_BINARY)" >&2; exit 2; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/dojo-soak-XXXXXX")
echo "soak: $FIGHTS fights, seed $SEED, files in $dir"
code=0
"$BIN" --headless --autoplay --fights "$FIGHTS" --seed "$SEED" --save "$dir/save.db" \
  --events "$dir/events.jsonl" >"$dir/output.log" 2>&1 || code=$?
if [ $code -ne 0 ]; then
  echo "FAIL: the program exited with code $code; last lines of $dir/output.log:"
  tail -n 20 "$dir/output.log"
  exit 1
fi
if check "$dir/events.jsonl" "$dir/save.db" "$FIGHTS"; then
  rm -rf "$dir"
else
  echo "soak: the run's files are kept in $dir"
  exit 1
fi
