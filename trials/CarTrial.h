#pragma once
// One car driven over one level on the proving ground by a computer driver
// set up as a race sets up an opponent's: the opponent's trigger handler
// (checkpoints, falls put back on the last checkpoint half a second later,
// slow zones), the slow zones' pass radius, and falls left to the fall zone.
// It drives first from the spawn point to the finish, then once from every
// checkpoint's respawn pose, at rest, to the next checkpoint (the last one
// to the finish), and notes everything that went wrong with the checkpoint
// it happened after.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/vehicle/CarTuning.h"
#include "scenes/levels/LevelFile.h"

namespace trials {

struct TrialProblem {
  int checkpoint;  // the last one taken, 0 for the spawn point
  std::string reason;
};

struct CarTrial {
  std::string car;
  std::optional<double> finish;  // seconds from the start to the finish line
  int slowestLeg = 0;            // the checkpoint whose leg took longest
  double slowestLegSeconds = 0.0;
  int falls = 0;  // on every drive together
  std::set<size_t> pickups;  // touched, by index in the order the level places them
  std::vector<TrialProblem> problems;

  static CarTrial drive(const levels::LevelSpec& level, int levelNumber, const vehicle::CarTuning& car);
};

}  // namespace trials
