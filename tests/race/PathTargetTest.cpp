/*
 * Checks that a waypoint path with the race's start hook picks up an opponent as its target after
 * a delay of 1.1 seconds. The scene holds one inactive and two active objects tagged Enemy, and
 * the test runs frames until a target appears.
 */
#include "RaceScene.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/PathTarget.h"

namespace race_test {
namespace {

class PathTargetTest : public RaceScene {};

TEST_F(PathTargetTest, TheFirstActiveOpponentBecomesThePathsTarget1Point1SecondsAfterTheStart) {
  vehicle::WaypointPath* path = nullptr;
  engine::SceneObject* first = nullptr;
  build([&](engine::Scene& s) {
    path = &s.createObject("WaypointPath").addComponent<vehicle::WaypointPath>();
    path->startHook = race::pathTargetHook;
    // Only active opponents count.
    engine::SceneObject& parked = s.createObject("ParkedOpponent");
    parked.setTag("Enemy");
    // Created ahead of the others, so a search that counted inactive objects would pick this one.
    parked.setActive(false);
    first = &s.createObject("1stEnemy(Clone)");
    first->setTag("Enemy");
    s.createObject("2ndEnemy(Clone)").setTag("Enemy");
  });
  frames(1);
  const double start = engine.time().time();
  EXPECT_GT(framesUntil([&] { return path->target() != nullptr; }, 100), 0);
  // Within the frame that reaches 1.1 s (the delay is a float, a hair over 1.1).
  EXPECT_GE(engine.time().time() - start, 1.1 - 1e-6);
  // One frame of slack, because the target can be set only when a frame runs.
  EXPECT_LE(engine.time().time() - start, 1.1 + kStep + 1e-6);
  EXPECT_EQ(path->target(), first);
}

}  // namespace
}  // namespace race_test
