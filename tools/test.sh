#!/usr/bin/env bash
# Installs what is missing, builds the debug configuration and runs every test;
# then the sanitizer runs, each in its own build folder: the thread tests
# under the thread sanitizer (tsan preset); the unit and e2e tests under the
# address and undefined-behaviour sanitizers (asan preset; one of the three
# e2e monkeys, the others stay with the debug build); and each fuzz target
# for a minute (fuzz preset, clang's libFuzzer).
# Extra arguments go to the debug ctest run only (e.g. -L unit, -R Prefs), and
# skip the sanitizer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Builds reuse earlier compilations where ccache is installed; a launcher
# chosen by the caller stands.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
fi
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug -j "$(nproc)" "$@"
if [ $# -eq 0 ]; then
  for preset in tsan asan fuzz; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
  done
fi
