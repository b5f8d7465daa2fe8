#!/bin/sh
# Builds the game and its benchmarks in Release (-O3), runs the benchmarks, a timed autoplay run
# and the fair player's ten runs, and prints the figures of this one run as Markdown tables for the
# README: the figures with their goals, then how a busy frame's cost grows with enemies, bursts and
# coins.
#
#   scripts/perf_table.sh [build-dir]      (default: build-perf; -j4 at most)
#
# Wall-clock figures depend on the machine and on what else it is doing: run it on a quiet one.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-perf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bullet_source=$("$root/scripts/fetch_source.sh" bullet)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOJO_BENCH=ON \
    -DDOJO_BULLET_SOURCE_DIR="$bullet_source" \
    >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$build" -j4 --target dojorush dojo_bench >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }

bench=$(find "$build" -name dojo_bench -type f -perm -u+x | head -n 1)
[ -n "$bench" ] || { echo "dojo_bench was not built" >&2; exit 1; }

echo "running the benchmarks..." >&2
"$bench" --benchmark_filter='BM_BusyFightFrame|BM_StartToMainMenu|BM_AutoplayedFight|BM_PhysicsOverhead' \
    --benchmark_out="$work/bench.json" --benchmark_out_format=json >"$work/bench.txt" 2>&1 ||
    { cat "$work/bench.txt" >&2; exit 1; }

echo "playing 20 story fights..." >&2
"$build/dojorush" --headless --autoplay --fights 20 --seed 1 --save "$work/save.db" --speed \
    >"$work/autoplay.txt" 2>&1 || true

echo "the fair player on ten fresh saves..." >&2
for seed in 1 2 3 4 5 6 7 8 9 10; do
    "$build/dojorush" --headless --autoplay --fair --fights 30 --seed "$seed" \
        --save "$work/fair$seed.db" --events "$work/fair$seed.jsonl" >/dev/null 2>&1 &
    [ $((seed % 4)) -ne 0 ] || wait
done
wait

echo "starting the program to its main menu..." >&2
start_ms=$(python3 - "$build/dojorush" "$work/start.db" <<'EOF'
import subprocess, sys, time
best = None
for _ in range(5):
    t = time.perf_counter()
    subprocess.run([sys.argv[1], "--headless", "--frames", "1", "--save", sys.argv[2]],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    ms = (time.perf_counter() - t) * 1000
    best = ms if best is None else min(best, ms)
print(f"{best:.1f}")
EOF
)

python3 - "$work/bench.json" "$work/autoplay.txt" "$start_ms" "$work" <<'EOF'
import json, os, re, sys

bench = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
         if b.get("run_type", "iteration") == "iteration"}
autoplay = open(sys.argv[2]).read()
start_ms = float(sys.argv[3])

def get(name, key):
    b = bench.get(name)
    return None if b is None or key not in b else float(b[key])

def to_us(name):
    b = bench.get(name)
    if b is None:
        return None
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
    return float(b["real_time"]) * scale

def fmt(v, pattern):
    return "n/a" if v is None else pattern.format(v)

rows = []
story = re.search(r"speed story: ([0-9.]+)x \(([0-9.]+) s simulated in ([0-9.]+) s", autoplay)
if story:
    story_x = float(story.group(1))
    detail = f"{story.group(2)} s in {story.group(3)} s"
else:
    summary = re.search(r"([0-9.]+) simulated seconds in ([0-9.]+) s", autoplay)
    story_x = float(summary.group(1)) / float(summary.group(2)) if summary else None
    detail = "all fights" if summary else ""
rows.append(("Story fights, simulated seconds per wall second (autoplay, 20 fights, seed 1)",
             fmt(story_x, "{:,.0f}x") + (f" ({detail})" if detail else ""), "above 2,000x"))
for mode in re.findall(r"speed (battle \d+|boss): ([0-9.]+)x", autoplay):
    rows.append((f"{mode[0].capitalize()} fights, simulated seconds per wall second",
                 f"{float(mode[1]):,.0f}x", "-"))

rows.append(("Busy fight frame, median (3 enemies, 3 cube bursts, 2 ragdolls, 45 coins)",
             fmt(get("BM_BusyFightFrame/iterations:900/manual_time", "median_us"), "{:,.0f} µs"),
             "at most 250 µs"))
rows.append(("Busy fight frame, 99th percentile",
             fmt(get("BM_BusyFightFrame/iterations:900/manual_time", "p99_us"), "{:,.0f} µs"),
             "at most 1,500 µs (then 1,000 µs)"))
# The two sides stepped in turn in one benchmark: the ratio of their median steps.
for case, iterations in (("Falling", 3000), ("Resting", 20000)):
    name = f"BM_PhysicsOverhead_{case}/iterations:{iterations}/manual_time"
    ratio, engine, raw = get(name, "ratio"), get(name, "engine_us"), get(name, "raw_us")
    rows.append((f"Physics step of 125 boxes ({case.lower()}), engine against raw Bullet",
                 fmt(ratio, "{:.2f}x") + (f" ({engine:,.0f} µs / {raw:,.0f} µs)" if ratio else ""),
                 "within 1.2x"))
start_in_process = to_us("BM_StartToMainMenu")
rows.append(("Start to main menu, in process (assets, scene, first frame)",
             fmt(start_in_process / 1e3 if start_in_process else None, "{:.1f} ms"),
             "under 100 ms"))
rows.append(("Start to main menu, whole program (`--headless --frames 1`, best of 5)",
             f"{start_ms:.1f} ms", "under 100 ms"))
fight = "BM_AutoplayedFight/iterations:5"
rows.append(("Save store keys written per frame of an autoplayed story fight",
             fmt(get(fight, "keys_per_frame"), "{:.2f}"), "-"))
rows.append(("Save store commits per frame of an autoplayed story fight",
             fmt(get(fight, "commits_per_frame"), "{:.3f}"), "-"))

# The fair player: in which fight of each run the first level's boss fell, its four stages passed.
beaten = []
for seed in range(1, 11):
    path = os.path.join(sys.argv[4], f"fair{seed}.jsonl")
    fights, spawned, stages, at = 0, False, set(), None
    for line in open(path) if os.path.exists(path) else []:
        j = json.loads(line)
        if j.get("type") != "analytics" or at is not None:
            continue
        name = j.get("name")
        if name in ("start_story", "start_battle"):
            fights, spawned = fights + 1, False
        spawned = spawned or name == "start_bossfight"
        if name == "level_completed":
            stages.add(j.get("value"))
        if name == "Belt" and j.get("value") == 1 and spawned and stages >= {0, 1, 2, 3}:
            at = fights
    beaten.append(at)
done = [b for b in beaten if b is not None and b <= 30]
rows.append(("Fair player (`--autoplay --fair`), fresh save, seeds 1-10: first level's four "
             "stages and boss",
             f"{len(done)} of 10; boss beaten in fight "
             + (f"{min(done)}-{max(done)}" if done and min(done) != max(done) else
                f"{done[0]}" if done else "n/a"),
             "10 of 10 within 30 fights"))

print("| Figure | Value | Goal |")
print("|---|---|---|")
for r in rows:
    print(f"| {r[0]} | {r[1]} | {r[2]} |")

# The busy frame with one part grown at a time; what each added enemy, burst or coin costs is
# measured from the case with the fewest of them.
def scaling(enemies, bursts, coins, packed=0):
    name = (f"BM_BusyFightFrameScaling/enemies:{enemies}/bursts:{bursts}/coins:{coins}"
            f"/packed:{packed}/iterations:450/manual_time")
    return get(name, "median_us"), get(name, "p99_us")

def each(value, base, count):
    if value is None or base is None or count <= 0:
        return "-"
    return f"{max((value - base) / count, 0.0):,.0f} µs"

print()
print("| Busy frame, one part grown | Count | Median | 99th percentile | Each added one, median |")
print("|---|---|---|---|---|")
cases = [("Enemies closing in", [1, 3, 10, 30], lambda n: scaling(n, 3, 45)),
         ("Bursts of 125 cubes, 4.5 m apart", [0, 1, 3, 10], lambda n: scaling(3, n, 45)),
         ("Coins in the air", [0, 45, 200], lambda n: scaling(3, 3, n))]
for what, counts, measure in cases:
    base_median, _ = measure(counts[0])
    for n in counts:
        median, p99 = measure(n)
        added = each(median, base_median, n - counts[0]) if n != counts[0] else "-"
        print(f"| {what} | {n} | {fmt(median, '{:,.0f} µs')} | {fmt(p99, '{:,.0f} µs')} | "
              f"{added} |")
median, p99 = scaling(3, 10, 45, 1)
base_median, _ = scaling(3, 0, 45)
print(f"| Bursts of 125 cubes, in rows 3 m apart | 10 | {fmt(median, '{:,.0f} µs')} | "
      f"{fmt(p99, '{:,.0f} µs')} | {each(median, base_median, 10)} |")
EOF
