#!/usr/bin/env bash
# Installs what is missing, builds the debug configuration and runs every test.
# Extra arguments go to ctest (e.g. -L unit, -R Prefs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug -j "$(nproc)" "$@"
