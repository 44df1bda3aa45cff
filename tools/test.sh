#!/usr/bin/env bash
# Installs what is missing, then builds and tests four configurations, each in
# its own build folder:
# - release: the game and the long tests (labels e2e, slow, tsan, and the
#   header check, labelled build); the monkeys and the soak run here because
#   an optimised build plays the most events per minute;
# - tsan: the thread tests under the thread sanitizer;
# - asan: the unit and e2e tests under the address and undefined-behaviour
#   sanitizers, a debug build so assertions hold as well (the unit tests run
#   here only: building them optimised too cost CI five minutes); of the
#   monkeys only a brief one, the long ones stay with the release build;
# - fuzz: each fuzz target for a minute (clang's libFuzzer).
# A plain debug build would catch nothing the asan one does not, so the full
# run makes none; with arguments (e.g. -L unit, -R Prefs) only the debug
# configuration is built and the arguments go to its ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Builds reuse earlier compilations where ccache is installed; a launcher
# chosen by the caller stands.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
fi
# Each stage: its configure preset, then the build and test presets it runs.
stages=("release release-tests" "tsan tsan" "asan asan" "fuzz fuzz")
[ $# -gt 0 ] && stages=("debug debug")
for stage in "${stages[@]}"; do
  read -r configure run <<<"$stage"
  cmake --preset "$configure" >/dev/null
  cmake --build --preset "$run"
  ctest --preset "$run" -j "$(nproc)" "$@"
done
