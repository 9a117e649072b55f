#!/usr/bin/env bash
# Installs what is missing, builds and runs the client. Extra arguments go to
# the client (for example: -boot my_play.dll). The client runs in the folder
# given by ZENTU_HOME (default: the repository), which holds res/ and the
# settings files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install.sh
scripts/build.sh default zentu >/dev/null
cd "${ZENTU_HOME:-$root}"
exec "$root/out/default/bin/zentu" "$@"
