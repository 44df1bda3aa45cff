#!/bin/sh
# Remakes the pictures in docs/ with the release build, offscreen: each level
# mid-race, a boost, the full-screen map, the win panel, the HUD of each
# steering scheme, a replay and a ghost. Each script names the race it needs
# on its "# args:" line (none: it starts at the splash and goes through the menu).
set -e
cd "$(dirname "$0")/.."
for script in tools/screenshots/*.gdscript; do
  args=$(sed -n 's/^# args: //p' "$script")
  prefs=$(mktemp -d)
  # shellcheck disable=SC2086  # the args are words of the command line
  SDL_VIDEODRIVER=offscreen ./build/release/gravadrome --headless --prefs-dir "$prefs" $args --script "$script"
  rm -rf "$prefs"
done
