#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#   asan     every unit test under the address, leak and undefined-behaviour
#            sanitizers (clang, one file at a time), including the tests that
#            start the real client, which is built in this tree too
#   tsan     the threaded tests under ThreadSanitizer
#   release  the client as scripts/run.sh builds it (gcc, optimised)
#   fuzz     a short run of every fuzz target (built in the asan tree)
#   bench    a tiny run of every benchmark (asan tree), so they keep working
#   format   every C++ file is as scripts/format.sh leaves it
# Prints, at its end, one line per stage with its wall and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
trap stage_report EXIT
# The first fault stops the program; leaks are faults too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
stage install scripts/install.sh
stage "build asan" scripts/build.sh asan
# Each test program runs whole, in shards (CTest's one process per test
# costs most of a CPU second per test under the sanitizers).
stage "test asan" scripts/unit_tests.py --test-dir out/asan -j "$(nproc)"
stage "build tsan" scripts/tsan.sh build
stage "test tsan" scripts/tsan.sh test
stage "build release" scripts/build.sh default zentu
stage "run fuzz" scripts/fuzz.sh run
stage "run bench" scripts/bench.sh --smoke
stage "check format" scripts/format.sh --check --all
