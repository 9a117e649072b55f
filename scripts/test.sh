#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the unit tests, the
# threaded tests under ThreadSanitizer and a short run of every fuzz target.
# Prints, at its end, one line per stage with its wall and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
trap stage_report EXIT
stage install scripts/install.sh
stage "build default" scripts/build.sh default
stage "test default" ctest --test-dir out/default --output-on-failure -j "$(nproc)"
stage "build tsan" scripts/tsan.sh build
stage "test tsan" scripts/tsan.sh test
stage "build fuzz" scripts/fuzz.sh build
stage "run fuzz" scripts/fuzz.sh
