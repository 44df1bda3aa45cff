/*
 * Turns a list of level numbers into loaded level specs, all or nothing, so a tool never starts on
 * part of its list.
 */
#include "trials/LevelFiles.h"

namespace trials {

std::optional<LevelFiles> LevelFiles::load(const levels::LevelRoster& roster, const std::vector<int>& numbers,
                                           std::ostream& errors) {
  std::vector<int> wanted = numbers;
  if (wanted.empty())
    for (int level = 1; level <= roster.count(); ++level) wanted.push_back(level);
  if (wanted.empty()) {
    errors << "gravadrome: there are no level files in " << roster.folder().string() << "\n";
    return std::nullopt;
  }
  LevelFiles files;
  bool broken = false;
  // A bad number or file does not end the loop, so one run reports all the mistakes. A number
  // given twice is loaded twice.
  for (int number : wanted) {
    if (!roster.contains(number)) {
      errors << "gravadrome: there is no level " << number << " (the levels are 1 to " << roster.count() << ")\n";
      broken = true;
      continue;
    }
    std::string error;
    std::optional<levels::LevelSpec> spec = levels::loadLevel(roster.file(number), error);
    if (!spec) {
      errors << error << "\n";
      broken = true;
      continue;
    }
    files.entries_.push_back({number, std::move(*spec)});
  }
  // Levels that did load are dropped as well if one failed.
  if (broken) return std::nullopt;
  return files;
}

}  // namespace trials
