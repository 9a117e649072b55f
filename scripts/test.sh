#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the unit tests, the
# threaded tests under ThreadSanitizer and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh default
ctest --test-dir out/default --output-on-failure -j "$(nproc)"
scripts/tsan.sh
scripts/fuzz.sh
