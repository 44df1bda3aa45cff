#pragma once
// Everything a race scene starts from that is not in the game's files: the
// level and car chosen, the random source's state, the class-wide fields the
// race reads (the nitro charges, whether it came from the menu) and the
// player's preferences (the race reads some, and writes its results there).
// Taken as the race scene is built, and put back to build the same race again.
// The settings that drive the car (auto-accelerate, the tilt's sensitivity)
// act through its controls, which the recording keeps frame by frame.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace engine {
class Engine;
}

namespace replay {

struct RaceStart {
  int32_t level = 0;    // counted from 1
  int32_t vehicle = 0;  // the player's car, 0..3
  uint64_t levelHash = 0;
  engine::Random::State random{};
  // The engine's time as the race found it: where between two physics steps
  // it stood, the time scale, and how a long frame's steps were counted.
  double stepRemainder = 0.0;
  float timeScale = 1.f;
  bool catchUp = false;
  int32_t maxStepsPerFrame = 0;
  std::vector<std::pair<std::string, int32_t>> classWide;    // bool and whole-number fields by name
  std::vector<std::pair<std::string, int32_t>> preferences;

  // The state now; the level hash comes from the caller, who knows the level files.
  static RaceStart capture(engine::Engine& engine, uint64_t levelHash);
  // Puts the class-wide fields, the random source and the time back; the
  // preferences go to the store the caller lends the replay (see ReplayPlayer).
  void restore(engine::Engine& engine) const;
};

}  // namespace replay
