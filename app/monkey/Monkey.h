#pragma once
// A seeded monkey over the whole game: random taps on shown buttons and on
// random points, holds, drags, keys (back and pause among them), the app
// going to the background and back, the autopilot, and rewarded videos
// completed, closed early or failing, with the scene changes they cause.
// After every event it checks what must always hold: the coins never below
// zero and changed only by race wins (+500), colours bought (-100) and coins
// videos (+100); stars never fewer; owned colours never lost; the preference
// file always readable. It stops at the first broken rule, naming it, the
// event and the seed.
#include <cstdint>
#include <random>
#include <string>

#include "app/monkey/SavedProgress.h"

class GameRun;
namespace engine {
class ManualClock;
}

class Monkey {
 public:
  Monkey(GameRun& run, engine::ManualClock& clock, uint64_t seed, double frameTime);

  // Plays `events` events; the reason of the first broken rule, else empty.
  std::string play(long events);
  long eventsPlayed() const { return played_; }
  long checksPassed() const { return checks_; }

 private:
  // Does one random thing; says what, for the report.
  std::string act();
  void frames(int count);
  std::string check();
  std::string tapShownButton();

  GameRun& run_;
  engine::ManualClock& clock_;
  std::mt19937_64 random_;
  double frameTime_;
  SavedProgress last_;
  bool lastWon_ = false;
  int lastShows_ = 0;
  int unpaidShows_ = 0;
  long played_ = 0;
  long checks_ = 0;
};
