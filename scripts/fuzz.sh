#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers: the asan tree, which also builds the unit tests) and runs each
# one briefly from its seeds.
#   scripts/fuzz.sh [build|run] [SECONDS]
#     build        builds the targets only; run: runs what is built
#   FUZZ_SECONDS  time per target (default 5); SECONDS overrides it
#   FUZZ_JOBS     targets run at once (default: one per core)
# Seeds of a target <name>_fuzz come from the folder <name>_fuzz_corpus/ beside
# its source, when there is one, and from the program <name>_fuzz_seeds <folder>
# that the project's own writers build, when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
what=all
if [[ "${1:-}" == build || "${1:-}" == run ]]; then what="$1"; shift; fi
seconds="${1:-${FUZZ_SECONDS:-5}}"
tree=out/asan
if [[ "$what" != run ]]; then
  cmake --preset asan >/dev/null
  # Only the fuzz targets and their seed writers, not the programs.
  mapfile -t targets < <(cmake --build --preset asan --target help | sed -n 's/^\([A-Za-z0-9_]*_fuzz\(_seeds\)\?\):.*/\1/p')
  if [[ ${#targets[@]} -eq 0 ]]; then
    echo "fuzz: no targets"
    exit 0
  fi
  cmake --build --preset asan --target "${targets[@]}"
  [[ "$what" == build ]] && exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# One target: seeds into its own corpus folder, a short run, its status in
# <work>/<name>.status (the targets run side by side, one per core).
fuzz_one() {
  local target="$1" name corpus seeds
  name="$(basename "$target")"
  corpus="$work/$name"
  mkdir -p "$corpus"
  seeds="$(find . -path ./out -prune -o -type d -name "${name}_corpus" -print | head -n 1)"
  [[ -n "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  [[ -x "$tree/bin/${name}_seeds" ]] && "$tree/bin/${name}_seeds" "$corpus" >/dev/null
  if "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=0 \
      "$corpus" >"$work/$name.log" 2>&1; then
    echo ok >"$work/$name.status"
  else
    echo failed >"$work/$name.status"
  fi
}
jobs_max="${FUZZ_JOBS:-$(nproc)}"
for target in "$tree"/bin/*_fuzz; do
  [[ -x "$target" ]] || continue
  while [[ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]]; do
    wait -n || true
  done
  fuzz_one "$target" &
done
wait
status=0
for target in "$tree"/bin/*_fuzz; do
  [[ -x "$target" ]] || continue
  name="$(basename "$target")"
  if [[ "$(cat "$work/$name.status" 2>/dev/null)" == ok ]]; then
    echo "fuzz: $name ok"
  else
    echo "fuzz: $name FAILED"
    tail -n 40 "$work/$name.log" 2>/dev/null || true
    status=1
  fi
done
exit $status
