#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs the ones that use threads.
#   scripts/tsan.sh [build|test]   one half only (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
if [[ "$what" != test ]]; then
  cmake --preset tsan >/dev/null
  # The test programs only (the client program itself is not needed here).
  mapfile -t targets < <(cmake --build --preset tsan --target help | sed -n 's/^\([A-Za-z0-9_]*_tests\):.*/\1/p')
  cmake --build --preset tsan --target "${targets[@]}"
fi
if [[ "$what" != build ]]; then
  # Tests whose names say they use threads.
  scripts/unit_tests.py --test-dir out/tsan -j "$(nproc)" -R 'Thread|Lock|Concurren|Parallel|Worker|Race'
fi
