// A race's end state is pinned: the same level, seed and driving must end
// with every body in the same place at the same speed, on any build and in
// any run. A change that moves the value changes how races play out; pin the
// new value on purpose and say why in its commit, with a new project version
// beside it: recorded races name the version they were raced on, and one
// that plays out differently must refuse them rather than replay them wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BodyStateHash.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/WaypointPath.h"
#include "replay/Compatibility.h"
#include "tests/scenes/RaceWorld.h"

namespace {

// Level 1 with car 1 on autopilot for 40 s of game time from the countdown
// on, in an engine of its own so nothing of an earlier race carries over.
uint64_t endState() {
  engine::ManualClock clock;
  engine::Engine engine(clock, 7);
  RaceWorld::loadPinnedRace(engine);
  auto& driver = engine.findWithTag("Player")->addComponent<vehicle::AiDriver>();
  driver.setPath(engine.findComponent<vehicle::WaypointPath>());
  for (int frame = 0; frame < 40 * 60; ++frame) {
    clock.advance(1.0 / 60.0);
    engine.frame();
  }
  const physics::BodyStateHash state = physics::BodyStateHash::of(engine.scene());
  EXPECT_GE(state.bodies, 3) << "the three cars at least";
  return state.value;
}

TEST(RaceDeterminism, AnAutopilotRaceEndsInThePinnedState) {
  constexpr uint64_t kPinned = 0x1c4a0e988ebbc891ull;
  constexpr const char* kPinnedOnVersion = "0.1";  // project(... VERSION) in CMakeLists.txt
  EXPECT_STREQ(replay::kGameVersion, kPinnedOnVersion) << "a new version: is the pinned state still the one it races?";
  const uint64_t state = endState();
  char shown[32];
  std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(state));
  EXPECT_EQ(state, kPinned) << "the race ended in state " << shown;
  EXPECT_EQ(endState(), state) << "and a second race in the same process differs";
}

}  // namespace
