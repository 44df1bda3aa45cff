#pragma once
// The levels the game ships, read from the source tree's assets/levels.
#include "scenes/levels/LevelRoster.h"

namespace scenes_test {

inline const levels::LevelRoster& shippedLevels() {
  static const levels::LevelRoster roster = levels::LevelRoster::scan(GD_SOURCE_ASSETS "/levels");
  return roster;
}

}  // namespace scenes_test
