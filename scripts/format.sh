#!/usr/bin/env bash
# Formats C++ files with the project's .clang-format, in place.
#   scripts/format.sh FILE...      the files given
#   scripts/format.sh --all        every .cpp and .h under version control
#   scripts/format.sh --changed    the .cpp and .h files changed since HEAD
#                                  (staged, unstaged and new ones)
#   scripts/format.sh --check ...  changes nothing; lists the files that
#                                  formatting would change and fails if any
set -euo pipefail
cd "$(dirname "$0")/.."
# --check counts wherever it stands, so that "--all --check" never formats.
check=0
args=()
for a in "$@"; do
  if [[ "$a" == --check ]]; then check=1; else args+=("$a"); fi
done
set -- "${args[@]}"
case "${1:-}" in
  --all) mapfile -t files < <(git ls-files '*.cpp' '*.h') ;;
  --changed)
    mapfile -t files < <({ git diff --name-only HEAD; git ls-files --others --exclude-standard; } |
                         grep -E '\.(cpp|h)$' | sort -u) ;;
  "") echo "usage: scripts/format.sh [--check] (--all | --changed | FILE...)" >&2; exit 2 ;;
  *) files=("$@") ;;
esac
existing=()
for f in "${files[@]}"; do
  [[ -f "$f" ]] && existing+=("$f")
done
[[ ${#existing[@]} -eq 0 ]] && exit 0
if [[ $check -eq 1 ]]; then
  # clang-format names every file it would change (--dry-run); in batches,
  # on every core.
  report="$(printf '%s\0' "${existing[@]}" |
    xargs -0 -n 50 -P "$(nproc)" clang-format --style=file --dry-run 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*-Wclang-format-violations.*/\1/p' | sort -u)" || true
  if [[ -n "$report" ]]; then
    sed 's/^/format: /' <<<"$report"
    exit 1
  fi
  exit 0
fi
printf '%s\0' "${existing[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --style=file -i
