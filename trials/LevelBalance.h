#pragma once
// `gravadrome --balance [N...]`: how the levels play for a player who hands
// over to the autopilot. On each level it races the real race scene once per
// seed (1 to `seeds`), the player's car taking the four cars in turn and the
// race drawing the opponents with the seed, and prints per level the share
// of first places, second places and lost races (and how many of those in an
// instant-fail volume), each opponent's share of finished races, and the
// player's median time. The levels' opponent pace is tuned from this table.
#include <ostream>
#include <string>
#include <vector>

#include "scenes/levels/LevelRoster.h"

namespace trials {

class LevelBalance {
 public:
  // Exit code 0, or 2 when a level file is broken or unknown.
  static int run(const levels::LevelRoster& roster, const std::vector<int>& numbers, int seeds, int jobs,
                 std::ostream& out, std::ostream& errors);
  // The table's rows of one level, raced here and now.
  static std::string level(const levels::LevelRoster& roster, int number, const std::string& name, int seeds);
  static std::string header();
};

}  // namespace trials
