#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) and runs each one briefly from its seed corpus.
#   FUZZ_SECONDS  time per target (default 5)
# A target's seeds live beside its source as <target>_corpus/ when it has any.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-5}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for target in out/fuzz/bin/*_fuzz; do
  [[ -x "$target" ]] || continue
  name="$(basename "$target")"
  corpus="$work/$name"
  mkdir -p "$corpus"
  seeds="$(find . -path ./out -prune -o -type d -name "${name}_corpus" -print | head -n 1)"
  [[ -n "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  if "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" >"$work/$name.log" 2>&1; then
    echo "fuzz: $name ok"
  else
    echo "fuzz: $name FAILED"
    tail -n 40 "$work/$name.log"
    status=1
  fi
done
exit $status
