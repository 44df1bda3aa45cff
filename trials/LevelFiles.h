#pragma once
// The level files a level tool works on, read and checked before any of
// them is driven: a file with a mistake, or a number that is not one of the
// roster's, is reported and the tool does nothing.
#include <optional>
#include <ostream>
#include <vector>

#include "scenes/levels/LevelFile.h"
#include "scenes/levels/LevelRoster.h"

namespace trials {

class LevelFiles {
 public:
  static constexpr int kBroken = 2;  // the tools' exit code for a broken file or an unknown level

  struct Entry {
    int number;
    levels::LevelSpec spec;
  };

  // The levels of `numbers` in that order, or every level of the roster when
  // it is empty. Nothing when one cannot be used: every mistake is written
  // to `errors`, a line each, naming the file, the piece and the problem.
  static std::optional<LevelFiles> load(const levels::LevelRoster& roster, const std::vector<int>& numbers,
                                        std::ostream& errors);

  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace trials
