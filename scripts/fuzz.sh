#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and gives each a short
# run on its seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus_root="out/fuzz/corpus"

# Seed corpora, written by the project's own writers.
mkdir -p "$corpus_root/object_stream_fuzz"
out/fuzz/bin/nif_seed_writer "$corpus_root/object_stream_fuzz"

for target in out/fuzz/bin/*_fuzz; do
  name="$(basename "$target")"
  mkdir -p "$corpus_root/$name"
  echo "fuzz: $name (${seconds}s)"
  "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    "$corpus_root/$name" >"out/fuzz/$name.log" 2>&1 || {
    tail -40 "out/fuzz/$name.log"
    exit 1
  }
done
