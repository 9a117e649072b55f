#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs the ones that use threads.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan
# Tests whose names say they use threads.
ctest --test-dir out/tsan --output-on-failure -j "$(nproc)" -R 'Thread|Lock|Concurren|Parallel|Worker|Race'
