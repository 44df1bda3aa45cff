#pragma once
// The level gate, `gravadrome --verify-levels [N...]`: a level ships only
// when the computer driver in every player car finishes it from the start,
// and from every checkpoint's respawn pose reaches the next checkpoint; when
// it takes the checkpoints in track order; when every nitro pickup is
// reached; and when no respawn pose lies in the fall zone, an instant-fail
// volume or the sweep of a moving obstacle. Each level prints a table (time
// from the start, slowest leg from a respawn and falls per car), then its
// problems, each naming the level, the checkpoint and the reason.
//
// Exit codes: 0 every level passed, 1 a level failed, 2 a level file is
// broken (named with the piece and the problem; nothing is driven) or a
// level number is not one of the roster's.
#include <ostream>
#include <string>
#include <vector>

#include "scenes/levels/LevelFile.h"
#include "scenes/levels/LevelRoster.h"

namespace trials {

struct LevelVerdict {
  std::string table;                  // what the level prints, problems included
  std::vector<std::string> problems;  // "level 4, checkpoint 7: ..."
};

class LevelGate {
 public:
  // The levels of `numbers` (every level of the roster when empty), spread
  // over `jobs` processes, one level each, when there are more than one.
  static int run(const levels::LevelRoster& roster, const std::vector<int>& numbers, int jobs, std::ostream& out,
                 std::ostream& errors);
  // One level, here and now.
  static LevelVerdict verify(const levels::LevelSpec& level, int number);
};

}  // namespace trials
