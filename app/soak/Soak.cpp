/*
 * Plays races one after another through the menu and looks for anything that builds up from one to
 * the next. play finds out how many levels there are, then calls race for each pairing of level
 * and car; race steers the menu with taps, waits on engine state and calls count at two fixed
 * moments. Steps return an empty string on success or a description of the problem, which ends the
 * run. Memory is noted after each race and judged only at the end.
 */
#include "app/soak/Soak.h"

#include <algorithm>
#include <cmath>

#include "app/GameRun.h"
#include "app/soak/ResidentMemory.h"
#include "platform/engine/Clock.h"
#include "replay/Recording.h"
#include "replay/ReplayControl.h"
#include "state/MainMenuControllerState.h"
#include "state/PrefKeys.h"
#include "state/SceneIndex.h"

namespace {

// Frames after a tap for the menu to answer it (panels switch, the garage turns).
constexpr int kSettleFrames = 10;
// Time on the clock a step may take before the soak gives up on it.
constexpr double kStepSeconds = 30.0;
// Measured on the manual clock like the step limit, so it bounds the number of frames and not the
// real time spent.
constexpr double kRaceSeconds = 900.0;
// The countdown sets its slow time scale in the race's first frames.
constexpr double kCountdownStartSeconds = 1.0;
// Races after which the memory figure is printed.
constexpr int kMilestones[] = {1, 10, 50, 100, 500, 1000};

double mebibytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

Soak::Soak(GameRun& run, engine::ManualClock& clock, double frameTime, std::FILE* out)
    : run_(run), clock_(clock), frameTime_(frameTime), out_(out) {}

void Soak::frames(int count) {
  for (int i = 0; i < count; ++i) {
    clock_.advance(frameTime_);
    run_.frame();
  }
}

// Turns the seconds into a number of frames: 30 seconds at 1/60 second a frame is 1800. The
// condition is tested before each frame, so one that already holds costs none, and once more after
// the last frame.
bool Soak::waitFor(const std::function<bool()>& done, double seconds) {
  for (long left = std::lround(seconds / frameTime_); left > 0; --left) {
    if (done()) return true;
    frames(1);
  }
  return done();
}

bool Soak::shown(const std::string& path) const { return run_.engine().find(path) != nullptr; }

std::string Soak::tap(const std::string& path) {
  const automation::Target target{automation::Target::Kind::Path, path, std::nullopt};
  if (std::string error = run_.devices().click(target); !error.empty()) return error;
  // click only starts the tap; the devices stay busy while it is carried out, and it needs frames
  // to run.
  if (!waitFor([this] { return !run_.devices().busy(); }, kStepSeconds)) return "the tap on " + path + " never ended";
  frames(kSettleFrames);
  return {};
}

// Looks at which panel shows, taps one button and looks again until the level selection shows with
// the right car. With the wrong car it goes back from there to the vehicle selection and taps
// NextCar until the car matches.
std::string Soak::toLevelSelection(int car) {
  // Every panel on the way is one tap from the next; more taps than panels
  // and cars together means the menu went somewhere unexpected.
  for (int taps = 0; taps < 16; ++taps) {
    // Read afresh on each pass, because a tap on NextCar is expected to change it.
    const bool carChosen = MainMenuControllerState::CurrentVehicle == car;
    std::string next;
    if (shown("PrivacyPolicyPanel")) {
      next = "PrivacyPolicyPanel/AgreeButton";
    } else if (shown("LevelSelectionPanel")) {
      if (carChosen) return {};
      next = "LevelSelectionPanel/BackButton";
    } else if (shown("VehicleSelectionPanel")) {
      next = carChosen ? "VehicleSelectionPanel/Next" : "VehicleSelectionPanel/NextCar";
    } else if (shown("MainPanel")) {
      next = "MainPanel/PlayButton";
    } else {
      return "the menu shows none of its panels";
    }
    if (std::string error = tap(next); !error.empty()) return error;
  }
  return "the menu never reached the level selection with car " + std::to_string(car);
}

std::string Soak::count(Moment moment, int level, int car) {
  const LoadCounts now = LoadCounts::of(run_.engine());
  (moment == Moment::RaceStarted ? atRaceStart_ : backInMenu_) = now;
  engine::Engine& engine = run_.engine();
  const replay::Recording* best = engine.service<replay::ReplayControl>().bestRun(level);
  // The ghost's car is part of the key because a race with a ghost holds more than one without;
  // otherwise the first race after a win would look like growth.
  const int ghost = moment == Moment::RaceStarted && best && engine.find("Ghost") ? best->start.vehicle : -1;
  // emplace leaves an existing entry alone, so later counts are compared with the first one and
  // not the previous one. Growth of one object a race therefore cannot hide in small steps.
  const auto [first, isNew] = first_.emplace(Key{moment, level, car, ghost}, now);
  if (isNew || !now.grewFrom(first->second)) return {};
  return std::string(moment == Moment::RaceStarted ? "the race at its start" : "the menu after the race") +
         " holds more than the first time: " + now.describe() + "; the first time " + first->second.describe();
}

std::string Soak::race(int level, int car) {
  engine::Engine& engine = run_.engine();
  if (std::string error = toLevelSelection(car); !error.empty()) return error;
  if (std::string error = tap("LevelSelectionPanel/Level" + std::to_string(level)); !error.empty()) return error;
  if (!waitFor([&] { return engine.sceneIndex() == scene_index::Race; }, kStepSeconds))
    return "level " + std::to_string(level) + " never loaded";
  // The time scale may still be 1 before the countdown lowers it. Without this second of frames
  // (60 at 1/60 second each) the wait below could end before the countdown had begun.
  frames(static_cast<int>(std::lround(kCountdownStartSeconds / frameTime_)));
  if (!waitFor([&] { return engine.time().timeScale() == 1.f; }, kStepSeconds)) return "the countdown never ended";
  if (std::string grew = count(Moment::RaceStarted, level, car); !grew.empty()) return grew;

  if (std::string error = run_.devices().autopilot(true); !error.empty()) return error;
  // The end of the race shows as the time scale dropping below 1 again; the panel may appear
  // later, hence the separate wait that follows.
  if (!waitFor([&] { return engine.time().timeScale() < 1.f; }, kRaceSeconds))
    return "the race on level " + std::to_string(level) + " never ended";
  if (!waitFor([&] { return shown("WinPanel") || shown("FailPanel"); }, kStepSeconds))
    return "the race ended with neither the win nor the fail panel";
  // Read before the tap below, which leaves the panel.
  const bool won = shown("WinPanel");
  won_ += won;
  // Next goes back to the level selection, Home to the main panel: both ways are taken.
  if (std::string error = tap(won ? "WinPanel/NextButton" : "FailPanel/HomeButton"); !error.empty()) return error;
  if (!waitFor([&] { return engine.sceneIndex() == scene_index::Menu; }, kStepSeconds))
    return "the menu never came back";
  frames(kSettleFrames);
  return count(Moment::BackInMenu, level, car);
}

// Races count from 1 and the vector from 0, so the race's figure must already have been added when
// this is called.
void Soak::printMemory(int race) const {
  std::fprintf(out_, "soak: after race %d: resident %.1f MiB; at its start %s; back in the menu %s\n", race,
               mebibytes(memory_[race - 1]), atRaceStart_.describe().c_str(), backInMenu_.describe().c_str());
  std::fflush(out_);
}

std::string Soak::checkMemory(int races) const {
  // Memory rises while each level and car is met for the first time; a short
  // run compares with the race by which every pairing has come round once.
  const int reference = races >= 100 ? 50 : levels_ * prefkeys::kVehicleCount;
  // With 3 levels and 4 cars a short run compares with race 12 and needs at least 24 races; with
  // fewer it passes unjudged. From 100 races on, the reference is race 50 and this test never
  // applies.
  if (races < 2 * reference) {
    std::fprintf(out_, "soak: too few races to judge memory by (at least %d)\n", 2 * reference);
    return {};
  }
  const size_t before = memory_[reference - 1], last = memory_.back();
  // A reference of 0, as when memory could not be read, gives a growth of 0 and passes. From 200
  // to 208 MiB is 0.04 and passes; 212 MiB is 0.06 and fails.
  const double growth = before ? static_cast<double>(last) / static_cast<double>(before) - 1.0 : 0.0;
  std::fprintf(out_, "soak: resident memory after race %d is %+.1f %% of that after race %d\n", races,
               growth * 100.0, reference);
  if (growth <= kMemoryAllowance) return {};
  return "resident memory grew from " + std::to_string(before) + " bytes after race " + std::to_string(reference) +
         " to " + std::to_string(last) + " after race " + std::to_string(races);
}

std::string Soak::play(int races) {
  engine::Engine& engine = run_.engine();
  if (!waitFor([&] { return engine.sceneIndex() == scene_index::Menu; }, kStepSeconds))
    return "the splash never gave way to the menu";
  frames(kSettleFrames);
  if (std::string error = toLevelSelection(MainMenuControllerState::CurrentVehicle); !error.empty()) return error;
  while (shown("LevelSelectionPanel/Level" + std::to_string(levels_ + 1))) ++levels_;
  // Besides reporting an empty menu, this keeps the remainder and division by levels_ below from
  // dividing by zero.
  if (levels_ == 0) return "the level selection offers no level";
  for (int number = 1; number <= races; ++number) {
    // Levels turn fastest, then cars, so every pairing comes round.
    const int level = (number - 1) % levels_ + 1;
    // With 3 levels, races 1 to 3 use car 0 on levels 1 to 3, and race 4 gives 3 / 3 = 1, so car 1
    // on level 1.
    const int car = (number - 1) / levels_ % prefkeys::kVehicleCount;
    if (std::string problem = race(level, car); !problem.empty())
      return "race " + std::to_string(number) + " (level " + std::to_string(level) + ", car " + std::to_string(car) +
             "): " + problem;
    // Must come before the reading, or the figure would include freed pages the allocator still
    // keeps.
    releaseFreedMemory();
    memory_.push_back(residentMemoryBytes());
    if (number == races || std::find(std::begin(kMilestones), std::end(kMilestones), number) != std::end(kMilestones))
      printMemory(number);
  }
  return checkMemory(races);
}
