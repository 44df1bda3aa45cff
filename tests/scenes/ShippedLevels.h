#pragma once
// Where the tests find the level files the game ships: the source tree's
// assets/levels. Taken from the build, not from __FILE__, which a compiler
// cache may have made relative to the build folder.
#include <cstdio>
#include <filesystem>
#include <string>

namespace scenes_test {

inline constexpr int kShippedLevels = 3;

inline std::filesystem::path shippedLevelFile(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  return std::filesystem::path(GD_SOURCE_ASSETS) / "levels" / name;
}

}  // namespace scenes_test
