/*
 * Compares version, level number and level hash in that order and returns the first mismatch as a
 * sentence, or an empty string when all three agree.
 */
#include "replay/Compatibility.h"

#include "replay/Recording.h"

namespace replay {

std::string refusal(const Recording& recording, int levelCount, uint64_t levelHash) {
  if (recording.gameVersion != kGameVersion)
    return "it was recorded by version " + recording.gameVersion + " of the game, and this is version " +
           kGameVersion + ": the race would not play out the same";
  const int level = recording.start.level;
  // Levels count from 1: with 10 levels, 0 and 11 are both refused.
  if (level < 1 || level > levelCount)
    return "it was recorded on level " + std::to_string(level) + ", which this game does not have";
  if (recording.start.levelHash != levelHash)
    return "level " + std::to_string(level) + " has changed since it was recorded: the race would not play out the same";
  return {};
}

}  // namespace replay
