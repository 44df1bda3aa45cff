#include "scenes/levels/LevelRoster.h"

#include <cstdio>
#include <system_error>

namespace levels {

// Past this many the numbering would need a third digit; no roster grows that long.
constexpr int kMostLevels = 99;

LevelRoster LevelRoster::scan(const std::filesystem::path& folder) {
  LevelRoster roster;
  roster.folder_ = folder;
  std::error_code error;
  while (roster.count_ < kMostLevels && std::filesystem::is_regular_file(roster.file(roster.count_ + 1), error))
    ++roster.count_;
  return roster;
}

std::string LevelRoster::fileName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  return name;
}

}  // namespace levels
