#!/usr/bin/env bash
# Builds and runs every benchmark (bench/<name>_bench.cpp) and prints, for each,
# its time (microseconds), its rate and its ratio to the baseline of its group (the entry of
# the group "<group>/..." whose name starts with "baseline").
#   scripts/bench.sh              the release tree (out/default), full runs
#   scripts/bench.sh --smoke      the sanitized tree (out/asan), a tiny run of
#                                 each, so that CI sees they still work
# Further arguments go to every benchmark program (e.g. --benchmark_filter=sd0).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
extra=()
if [[ "${1:-}" == --smoke ]]; then
  preset=asan
  extra=(--benchmark_min_time=0.000001)
  shift
fi
cmake --preset "$preset" >/dev/null
mapfile -t targets < <(cmake --build --preset "$preset" --target help | sed -n 's/^\([A-Za-z0-9_]*_bench\):.*/\1/p')
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "bench: no benchmarks"
  exit 0
fi
cmake --build --preset "$preset" --target "${targets[@]}" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  "out/$preset/bin/$target" --benchmark_format=json --benchmark_out="$work/$target.json" \
    --benchmark_out_format=json "${extra[@]}" "$@" >/dev/null
done
python3 - "$work"/*.json <<'PY'
import json, sys
for path in sys.argv[1:]:
    with open(path) as f:
        report = json.load(f)
    runs = [r for r in report["benchmarks"] if r.get("run_type", "iteration") == "iteration"]
    base = {}
    for r in runs:
        group, _, rest = r["name"].partition("/")
        if rest.startswith("baseline"):
            base[group] = r
    for r in runs:
        group, _, rest = r["name"].partition("/")
        ns = r["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[r["time_unit"]]
        line = f'{r["name"]:52s} {ns / 1e3:13.3f} us'
        if "bytes_per_second" in r:
            line += f'  {r["bytes_per_second"] / 1e6:9.1f} MB/s'
        b = base.get(group)
        if b is not None and b is not r:
            bns = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            line += f'  x{ns / bns:8.2f} the baseline\'s time'
        print(line)
    ctx = report["context"]
print(f'machine: {ctx.get("num_cpus")} cpus at {ctx.get("mhz_per_cpu")} MHz, '
      f'library build {ctx.get("library_build_type")}, date {ctx.get("date")}')
PY
