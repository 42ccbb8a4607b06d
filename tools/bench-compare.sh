#!/usr/bin/env bash
# Runs two builds of talvex_bench alternately ROUNDS times and prints each
# benchmark's median time per iteration for both and their ratio (B/A).
# The machine's speed drifts, so only interleaved runs compare fairly.
#   [BENCH_FILTER=REGEX] tools/bench-compare.sh OLD_BENCH NEW_BENCH [ROUNDS]
set -euo pipefail
a=${1:?usage: bench-compare.sh A B [ROUNDS]}
b=${2:?usage: bench-compare.sh A B [ROUNDS]}
rounds=${3:-3}
out=$(mktemp -d)
for ((r = 0; r < rounds; r++)); do
  for side in a b; do
    bin=$a; [ "$side" = b ] && bin=$b
    "$bin" --benchmark_format=json --benchmark_filter="${BENCH_FILTER:-.}" 2>/dev/null >"$out/$side.$r.json"
  done
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
folder, rounds = sys.argv[1], int(sys.argv[2])
def load(side):
    times = {}
    for r in range(rounds):
        for run in json.load(open(f"{folder}/{side}.{r}.json"))["benchmarks"]:
            times.setdefault(run["name"], []).append(float(run["real_time"]))
    return {k: statistics.median(v) for k, v in times.items()}
a, b = load("a"), load("b")
print(f"{'benchmark':48} {'A ns':>12} {'B ns':>12} {'B/A':>7}")
for name in a:
    if name in b:
        print(f"{name:48} {a[name]:12.0f} {b[name]:12.0f} {b[name] / a[name]:7.3f}")
PY
rm -rf "$out"
