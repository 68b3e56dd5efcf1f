#!/usr/bin/env bash
# Builds the plug-in and its tests and runs the tests under Wine.
# Extra arguments go to ctest (for example -R menu). BRAMVEL_BUILD_DIR
# chooses another build folder than build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${BRAMVEL_BUILD_DIR:-$root/build}

bash scripts/setup.sh
cmake --preset mingw -B "$build" >/dev/null
cmake --build "$build" -j 8

. scripts/wine-session.sh
wine_session_start
ctest --test-dir "$build" --output-on-failure -j 8 --timeout 300 "$@"
