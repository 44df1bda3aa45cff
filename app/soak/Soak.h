#pragma once
// Race after race through the real menu, headless, on autopilot: the level
// button, the race, the win or fail panel's button back to the menu, the
// garage whenever the next car differs, every level and every car in turn.
// Fingers go through the app's input as in automation scripts. At the same
// moment of every load (the race just started, the menu just back) it counts
// what the scene holds (LoadCounts): a count above the first one for the
// same level and car is something a load left behind. It notes resident
// memory after each race, prints it after races 1, 10, 50, 100, 500 and
// 1,000, and requires the last figure to be within 5 % of the one after
// race 50 (for runs under 100 races, of the one after every level and car
// came round once; runs shorter than twice that are not judged).
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/soak/LoadCounts.h"

class GameRun;
namespace engine {
class ManualClock;
}

class Soak {
 public:
  // Resident memory after the last race may exceed the reference figure by this share.
  static constexpr double kMemoryAllowance = 0.05;

  Soak(GameRun& run, engine::ManualClock& clock, double frameTime, std::FILE* out);

  // Races `races` times; the first problem found, else empty.
  std::string play(int races);
  int won() const { return won_; }

 private:
  enum class Moment { RaceStarted, BackInMenu };
  // The moment, the level, the car, and the car of the best run's ghost
  // racing along (-1 for none): once a level is won its races bring a ghost.
  using Key = std::tuple<Moment, int, int, int>;

  void frames(int count);
  // Runs frames until `done` holds; false after `seconds` of the clock.
  bool waitFor(const std::function<bool()>& done, double seconds);
  bool shown(const std::string& path) const;
  // A finger's tap on the object at the slash path, then frames for the menu to answer.
  std::string tap(const std::string& path);
  // From whatever menu panel shows to the level selection, with `car` chosen.
  std::string toLevelSelection(int car);
  std::string race(int level, int car);
  // The counts now; what grew since the first count at the same moment, level, car and ghost.
  std::string count(Moment moment, int level, int car);
  std::string checkMemory(int races) const;
  void printMemory(int race) const;

  GameRun& run_;
  engine::ManualClock& clock_;
  double frameTime_;
  std::FILE* out_;
  int levels_ = 0;  // as many as the level selection offers
  int won_ = 0;
  std::map<Key, LoadCounts> first_;
  LoadCounts atRaceStart_, backInMenu_;  // the last race's counts, for the report
  std::vector<size_t> memory_;  // resident bytes after each race, race 1 first
};
