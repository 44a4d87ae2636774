#!/usr/bin/env bash
# Times one benchmark of this tree and of an earlier revision side by side, on this machine in one run:
# both are built in Release (the earlier one in a temporary worktree under build-against/), then run by
# turns, and the medians of each and their ratio are printed.
#   scripts/bench-against.sh REV BENCH FILTER [ROUNDS]
#   scripts/bench-against.sh 7eebd2d bench_openlog BM_OpenRebuild9000
# COUNTERS names counters to print the same way for every benchmark FILTER matches (the first one only
# is timed otherwise); SAME_BENCH=1 builds the earlier revision's benchmark from this tree's source of
# it, so that a counter added since is read from both:
#   COUNTERS="cpu_pct p50_us p99_us max_us" SAME_BENCH=1 scripts/bench-against.sh d957cea bench_cwkeying BM_CWEdgeError 3
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?revision}
bench=${2:?benchmark executable name}
filter=${3:?benchmark filter}
rounds=${4:-9}
here=$(pwd)
other="$here/build-against/$(git rev-parse --short "$rev")"

build() {  # source-dir build-dir
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOB_BUILD_TESTS=OFF >/dev/null
    cmake --build "$2" --target "$bench" >/dev/null
}

if [ ! -d "$other/src" ]; then
    mkdir -p "$here/build-against"
    git worktree add --detach "$other/src" "$rev" >/dev/null
fi
git -C "$other/src" checkout -q -- bench
[ -z "${SAME_BENCH:-}" ] || cp "bench/$bench.cpp" "$other/src/bench/$bench.cpp"
build "$other/src" "$other/build"
build "$here" "$here/build-bench"

# Each run's JSON report, by turns: then-1 now-1 then-2 now-2 ...
runs=$(mktemp -d)
trap 'rm -rf "$runs"' EXIT
for i in $(seq "$rounds"); do
    "$other/build/bench/$bench" --benchmark_filter="^${filter}(/|\$)" --benchmark_format=json > "$runs/then-$i" 2>/dev/null
    "$here/build-bench/bench/$bench" --benchmark_filter="^${filter}(/|\$)" --benchmark_format=json > "$runs/now-$i" 2>/dev/null
done
python3 - "$rev" "$runs" "$rounds" "${COUNTERS:-}" <<'PY'
import json, statistics, sys
rev, runs, rounds, counters = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4].split()
def load(which):  # {benchmark name: [its iteration-run entry of each round]}
    out = {}
    for i in range(1, rounds + 1):
        for b in json.load(open(f"{runs}/{which}-{i}"))["benchmarks"]:
            if b.get("run_type", "iteration") == "iteration":
                out.setdefault(b["name"], []).append(b)
    return out
then, now = load("then"), load("now")
names = list(then) if counters else list(then)[:1]
def show(label, a, b):
    if not a or not b:
        print(f"{label}: not run by both")
        return
    x, y = statistics.median(a), statistics.median(b)
    print(f"{label} at {rev}: median {x:.3f}  ({' '.join(f'{v:.2f}' for v in a)})")
    print(f"{label} now:      median {y:.3f}  ({' '.join(f'{v:.2f}' for v in b)})")
    print(f"ratio now / {rev}: {y / x:.2f}x" if x else f"ratio now / {rev}: -")
unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
for name in names:
    ms = lambda runs: [r["real_time"] * unit[r["time_unit"]] for r in runs]
    show(f"{name} (ms)", ms(then[name]), ms(now.get(name, [])))
    for c in counters:
        show(f"{name} {c}", [r.get(c, 0.0) for r in then[name]], [r.get(c, 0.0) for r in now.get(name, [])])
PY
