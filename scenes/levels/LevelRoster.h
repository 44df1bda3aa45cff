#pragma once
// The levels the game ships: one file per level in the levels folder, named
// after its number ("01.json", "02.json", ...). The roster runs from level 1
// up to the last number before the first missing file, so adding a level is
// adding its file.
#include <filesystem>
#include <string>

namespace levels {

class LevelRoster {
 public:
  // Ships no level at all when the folder has no "01.json".
  static LevelRoster scan(const std::filesystem::path& folder);

  int count() const { return count_; }
  bool contains(int level) const { return level >= 1 && level <= count_; }
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file(int level) const { return folder_ / fileName(level); }
  // "01.json" for level 1.
  static std::string fileName(int level);

 private:
  std::filesystem::path folder_;
  int count_ = 0;
};

}  // namespace levels
