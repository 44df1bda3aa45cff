#pragma once
// What the app makes once at start-up and the scene builders share: the
// synthesised sounds and the levels the game ships.
#include "scenes/levels/LevelRoster.h"

namespace audio {
class ClipLibrary;
}

struct GameAssets {
  const audio::ClipLibrary& clips;
  levels::LevelRoster levels;
};
