#!/usr/bin/env bash
# Builds the plug-in and the benchmark and measures, under Wine, what the
# plug-in costs its host. Arguments go to the benchmark, e.g.
#   bash scripts/bench.sh --messages 200000 --cycles 1000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target bramvel_bench

. scripts/wine-session.sh
wine_session_start
scripts/wine-run build/bin/bramvel_bench.exe "$@"
