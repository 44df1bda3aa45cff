#!/usr/bin/env bash
# Installs what is missing, builds the debug configuration and runs every test;
# then builds the thread tests under the thread sanitizer and runs them.
# Extra arguments go to the debug ctest run only (e.g. -L unit, -R Prefs), and
# skip the sanitizer run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug -j "$(nproc)" "$@"
if [ $# -eq 0 ]; then
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan
  ctest --preset tsan
fi
