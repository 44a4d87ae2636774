#!/usr/bin/env bash
# Times one benchmark of this tree and of an earlier revision side by side, on this machine in one run:
# both are built in Release (the earlier one in a temporary worktree under build-against/), then run by
# turns, and the medians of each and their ratio are printed.
#   scripts/bench-against.sh REV BENCH FILTER [ROUNDS]
#   scripts/bench-against.sh 7eebd2d bench_openlog BM_OpenRebuild9000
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
build "$other/src" "$other/build"
build "$here" "$here/build-bench"

# One run: the benchmark's real time in ms, as Google Benchmark prints it in its JSON report.
time_ms() {
    "$1" --benchmark_filter="^${filter}(/|\$)" --benchmark_format=json 2>/dev/null |
        python3 -c 'import json,sys
b=[x for x in json.load(sys.stdin)["benchmarks"] if x.get("run_type","iteration")=="iteration"][0]
f={"ns":1e-6,"us":1e-3,"ms":1.0,"s":1e3}[b["time_unit"]]
print(b["real_time"]*f)'
}

now=() then=()
for _ in $(seq "$rounds"); do
    then+=("$(time_ms "$other/build/bench/$bench")")
    now+=("$(time_ms "$here/build-bench/bench/$bench")")
done
python3 - "$rev" "$filter" "${then[*]}" "${now[*]}" <<'PY'
import statistics, sys
rev, name, then, now = sys.argv[1], sys.argv[2], list(map(float, sys.argv[3].split())), list(map(float, sys.argv[4].split()))
a, b = statistics.median(then), statistics.median(now)
print(f"{name} at {rev}: median {a:.3f} ms  ({' '.join(f'{x:.2f}' for x in then)})")
print(f"{name} now:      median {b:.3f} ms  ({' '.join(f'{x:.2f}' for x in now)})")
print(f"ratio now / {rev}: {b / a:.2f}x")
PY
