#pragma once
// One race of the real race scene, headless on a manual clock at 60 frames
// a second: the player's car on autopilot against the two opponents the race
// draws with the seed, on the level's own rules (checkpoints and respawns,
// slow zones, instant-fail volumes, the finish line's placings). Once the
// race is decided the clock runs on at full speed (the race's own slow motion
// after a win and near stop after a loss are lifted) to see whether the
// opponents finish too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct GameAssets;

namespace trials {

struct BalanceOutcome {
  int place = 0;             // 1 or 2 for a win, 0 for a lost race
  bool instantFail = false;  // lost in an instant-fail volume
  std::optional<double> playerSeconds;  // to the finish line, even after a loss
  std::array<bool, 2> opponentFinished{};  // first and second opponent, within the allowed time
  std::array<std::string, 2> opponents;    // their cars
};

class BalanceRace {
 public:
  // Game seconds a car has per kilometre of track to finish, counted from the start.
  static constexpr double kSecondsPerKilometre = 90.0;

  static BalanceOutcome run(const GameAssets& assets, int level, int vehicle, uint64_t seed);
};

}  // namespace trials
