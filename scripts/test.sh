#!/usr/bin/env bash
# Builds the plug-in and its tests and runs the tests under Wine.
# Extra arguments go to ctest (for example -R Menu).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw

. scripts/wine-session.sh
wine_session_start
ctest --preset mingw "$@"
