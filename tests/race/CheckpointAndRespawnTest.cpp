/*
 * Checks what the race remembers of the checkpoints a car passes and where a fallen car is put
 * back. Both parts use a player's car, which carries LivesCalculations, and an opponent's, which
 * carries EnemyReborn; addHandler and lastCheckpoint hide that difference. The first part sets a
 * kinematic car down in one gate after another, while the second lets a free car drop into a fail
 * zone and follows the hold and the respawn. The last test covers the renamer that gives
 * checkpoints the numeric names the rule compares.
 */
#include <string>
#include <vector>

#include "RaceScene.h"
#include "platform/engine/Log.h"
#include "race/ChildsRenamer.h"
#include "race/EnemyReborn.h"
#include "race/LivesCalculations.h"
#include "race/NewTiltControl.h"

namespace race_test {
namespace {

constexpr float kNear = 1e-4f;

enum class Driver { Player, Opponent };

// The handler's last checkpoint, whichever car carries it.
engine::SceneObject* lastCheckpoint(engine::SceneObject& car) {
  // A car without LivesCalculations is taken to carry EnemyReborn, so the car must have been
  // through addHandler first.
  if (auto* lives = car.getComponent<LivesCalculations>()) return lives->LastCheckPointCollected.get();
  return car.getComponent<EnemyReborn>()->LastCheckPointCollected.get();
}

// `spawn` reaches the player's handler alone. An opponent starts with no last checkpoint and
// ignores the argument.
engine::SceneObject& addHandler(engine::SceneObject& car, Driver driver, engine::SceneObject* spawn) {
  if (driver == Driver::Player)
    car.addComponent<LivesCalculations>().LastCheckPointCollected.reset(spawn);
  else
    car.addComponent<EnemyReborn>();
  return car;
}

// --- the checkpoint rule ---------------------------------------------------

struct CheckpointCase {
  const char* label;
  Driver driver;
  const char* spawnName;            // the player's first last checkpoint; the opponent has none
  std::vector<std::string> passed;  // checkpoint names in the order the car drives through them
  int expected;                     // index in `passed` of the last checkpoint; -1: where it started
  bool logsBadName;
};

class CheckpointRuleTest : public RaceScene, public ::testing::WithParamInterface<CheckpointCase> {};

// Gates are compared by object and not by name, so two gates both called "2" can still be told
// apart.
TEST_P(CheckpointRuleTest, KeepsTheHighestNumberedCheckpointPassed) {
  const CheckpointCase& c = GetParam();
  engine::LogCapture log;
  engine::SceneObject* car = nullptr;
  engine::SceneObject* spawn = nullptr;
  std::vector<engine::SceneObject*> gates;
  build([&](engine::Scene& s) {
    if (c.driver == Driver::Player) {
      spawn = &s.createObject(c.spawnName);
      spawn->createChild("Heading");
    }
    // Gates stand at x = 10, 20, 30 and so on, which leaves the car's starting point at the origin
    // free of them.
    for (size_t i = 0; i < c.passed.size(); ++i)
      gates.push_back(&checkpoint(s, c.passed[i], {10.f * (i + 1), 0.f, 0.f}, yaw(0.f)));
    car = &addHandler(boxCar(s, "Car", c.driver == Driver::Player ? "Player" : "EnemyCom", {0, 0, 0}, true), c.driver,
                      spawn);
  });
  frames(1);
  // A kinematic car follows its transform: set down inside each gate in turn.
  for (engine::SceneObject* gate : gates) {
    car->transform().setPosition(gate->transform().position());
    frames(1);
  }

  // With -1 the player's car must still hold its spawn.
  engine::SceneObject* expected = c.expected >= 0 ? gates[c.expected] : spawn;
  EXPECT_EQ(lastCheckpoint(*car), expected);
  EXPECT_EQ(log.contains("not a whole number"), c.logsBadName);
}

// For 3, 5, 4 the 5 replaces the 3 and the lower 4 is ignored, so index 1 is expected. An opponent
// has nothing to compare its first gate with, so it takes 7 and then refuses 3. A name such as
// "4a" or "Start" on either side of the comparison leaves the last checkpoint alone and is logged.
INSTANTIATE_TEST_SUITE_P(
    Race, CheckpointRuleTest,
    ::testing::Values(
        CheckpointCase{"RisingThenEarlierKeepsTheHighest", Driver::Player, "0", {"3", "5", "4"}, 1, false},
        CheckpointCase{"AnEqualNumberDoesNotReplace", Driver::Player, "0", {"2", "2"}, 0, false},
        CheckpointCase{"OpponentRisingThenEarlier", Driver::Opponent, nullptr, {"3", "5", "4"}, 1, false},
        CheckpointCase{"OpponentTakesItsFirstWhateverTheNumber", Driver::Opponent, nullptr, {"7", "3"}, 0, false},
        CheckpointCase{"CheckpointNameNotANumberChangesNothing", Driver::Player, "0", {"3", "4a"}, 0, true},
        CheckpointCase{"SpawnNameNotANumberChangesNothing", Driver::Player, "Start", {"2"}, -1, true}),
    [](const auto& info) { return std::string(info.param.label); });

// --- falls and respawns ----------------------------------------------------

struct FallCase {
  const char* label;
  Driver driver;
  bool checkpointOnTheWayDown;
  float timeScale;
};

class FallTest : public RaceScene, public ::testing::WithParamInterface<FallCase> {};

// The car drops from its start into the fall zone, passing a checkpoint on the way down or not.
TEST_P(FallTest, HeldStillForHalfAGameSecondThenPutBackAboveWhereItRestarts) {
  const FallCase& c = GetParam();
  const glm::vec3 start(0.f, 10.f, 0.f);
  // Start, spawn and gate face 30, 90 and -90 degrees, so a heading taken from the wrong one shows
  // up in the final comparison.
  const glm::quat startHeading = yaw(30.f);
  engine::SceneObject* car = nullptr;
  engine::SceneObject* spawn = nullptr;
  engine::SceneObject* gate = nullptr;
  NewTiltControl* tilt = nullptr;
  build([&](engine::Scene& s) {
    engine::SceneObject& controller = s.createObject("GamePlayController");
    tilt = &controller.addComponent<NewTiltControl>();
    volume(s, "FailCollider", "Untagged", {0, 0, 0}, {20, 2, 20});
    spawn = &s.createObject("0");
    spawn->transform().setPosition({8.f, 1.f, -4.f});
    spawn->createChild("Heading").transform().setRotation(yaw(90.f));
    // Named "1" so that it outranks the player's spawn "0". It hangs at y = 6, between the start
    // at 10 and the fail zone around 0.
    if (c.checkpointOnTheWayDown) gate = &checkpoint(s, "1", {0.f, 6.f, 0.f}, yaw(-90.f), {4, 1, 4});
    car = &addHandler(boxCar(s, "Car", c.driver == Driver::Player ? "Player" : "EnemyCom", start, false, startHeading),
                      c.driver, spawn);
  });
  engine.time().setTimeScale(c.timeScale);
  frames(1);
  // Both pitch buttons held through the fall (together they turn nothing).
  tilt->Up_Clicked();
  tilt->Down_Clicked();
  auto* body = car->getComponent<physics::Rigidbody>();

  // The body turning kinematic marks the moment the fall is caught. The wait is capped at 400
  // frames so that a car that is not caught fails the test instead of looping on.
  ASSERT_GT(framesUntil([&] { return body->isKinematic(); }, 400), 0);
  const glm::vec3 heldAt = car->transform().position();
  EXPECT_LT(heldAt.y, 2.f);
  // The hold runs in game time, so at time scale 0.5 it takes twice as many frames. Rounding
  // removes the small error of the division.
  const int framesHeld = static_cast<int>(std::lround(0.5 / (kStep * c.timeScale)));
  // Stops one frame short of the release, so that this check and the next frame together pin the
  // release to an exact frame.
  frames(framesHeld - 1);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_LT(glm::distance(car->transform().position(), heldAt), kNear);

  frames(1);
  EXPECT_FALSE(body->isKinematic());
  // The car comes back 3 units above its base: y = 9 over the gate, (8, 4, -4) over the player's
  // spawn, or y = 13 over an opponent's own start.
  glm::vec3 base = start;
  glm::quat heading = startHeading;
  if (gate) {
    base = gate->transform().position();
    heading = gate->child(0)->transform().rotation();
  } else if (c.driver == Driver::Player) {
    base = spawn->transform().position();
    heading = spawn->child(0)->transform().rotation();
  }
  const glm::vec3 expected = base + glm::vec3(0.f, 3.f, 0.f);
  // Compared in the release frame itself, because the body is free to fall again from here on.
  EXPECT_LT(glm::distance(car->transform().position(), expected), kNear);
  EXPECT_LT(turnDegrees(heading, car->transform().rotation()), 0.01f);
  // Only the player's respawn lets go of the pitch buttons.
  const bool held = c.driver == Driver::Opponent;
  EXPECT_EQ(tilt->UpBool, held);
  EXPECT_EQ(tilt->DownBool, held);
}

INSTANTIATE_TEST_SUITE_P(
    Race, FallTest,
    ::testing::Values(FallCase{"PlayerAboveItsCheckpoint", Driver::Player, true, 1.f},
                      FallCase{"PlayerDelayStretchesAtHalfSpeed", Driver::Player, true, 0.5f},
                      FallCase{"PlayerBeforeAnyCheckpointAboveItsSpawn", Driver::Player, false, 1.f},
                      FallCase{"OpponentAboveItsCheckpoint", Driver::Opponent, true, 1.f},
                      FallCase{"OpponentBeforeAnyCheckpointAboveItsStart", Driver::Opponent, false, 1.f}),
    [](const auto& info) { return std::string(info.param.label); });

// --- numbering a track's checkpoints ---------------------------------------

TEST_F(RaceScene, ChildsRenamerNumbersTheChildrenInOrderAndLeavesGrandchildren) {
  engine::SceneObject* parent = nullptr;
  build([&](engine::Scene& s) {
    parent = &s.createObject("Checkpoints");
    // The names are deliberately out of alphabetical order: "b", "a", "gate" must become "0", "1",
    // "2" by position, not by sorting.
    for (const char* name : {"b", "a", "gate"}) parent->createChild(name).createChild("Heading");
    parent->addComponent<ChildsRenamer>();
  });
  frames(1);
  parent->getComponent<ChildsRenamer>()->ChildsRenamerFunction();
  // Stops the test here on a wrong count, since the loop below dereferences three children.
  ASSERT_EQ(parent->childCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parent->child(i)->name(), std::to_string(i));
    EXPECT_EQ(parent->child(i)->child(0)->name(), "Heading");
  }
}

}  // namespace
}  // namespace race_test
