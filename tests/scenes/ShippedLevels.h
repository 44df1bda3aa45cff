#pragma once
// Where the tests find the level files the game ships: the source tree's
// assets/levels, next to the tests' own folder.
#include <cstdio>
#include <filesystem>
#include <string>

namespace scenes_test {

inline constexpr int kShippedLevels = 3;

inline std::filesystem::path shippedLevelFile(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "levels" / name;
}

}  // namespace scenes_test
