// A ghost changes nothing in a race: the pinned autopilot race (level 1, car
// 1, seed 7, 40 s) ends in exactly the same state with a ghost driving the
// same line through the player's car the whole way, as a ghost of a run
// driven the same way does. Any contact, any draw on the race's random
// source, any place taken among the cars would move it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/WaypointPath.h"
#include "replay/PoseTrack.h"
#include "scenes/race_scene/RaceGhost.h"
#include "tests/scenes/RaceWorld.h"

namespace {

constexpr int kFrames = 40 * 60;

struct RaceEnd {
  std::vector<glm::vec3> state;  // every body's position, velocity and spin, in scene order
  replay::PoseTrack playerLine;  // the player's car every PoseTrack::kSampleSteps steps
  float farthestFromGhost = 0.f;
  bool ghostLeftAtTheEnd = false;
};

// The race of the determinism pin, with a ghost driving `ghostLine` when given.
RaceEnd race(const replay::PoseTrack* ghostLine) {
  engine::ManualClock clock;
  engine::Engine engine(clock, 7);
  RaceWorld::loadPinnedRace(engine);
  engine::SceneObject* ghost = ghostLine ? &race_scene::addGhost(engine.scene(), *ghostLine, 1) : nullptr;
  engine::SceneObject& player = *engine.findWithTag("Player");
  auto& driver = player.addComponent<vehicle::AiDriver>();
  driver.setPath(engine.findComponent<vehicle::WaypointPath>());
  const auto& body = *player.getComponent<physics::Rigidbody>();
  const physics::PhysicsWorld& world = physics::PhysicsWorld::of(engine.scene());

  RaceEnd run;
  long sampled = -1;
  auto sample = [&] {
    const long steps = world.stepCount();
    if (steps == sampled || steps % replay::PoseTrack::kSampleSteps != 0) return;
    run.playerLine.add({body.position(), body.rotation()});
    sampled = steps;
  };
  sample();
  for (int frame = 0; frame < kFrames; ++frame) {
    clock.advance(1.0 / 60.0);
    engine.frame();
    sample();
    if (ghost && ghost->activeSelf())
      run.farthestFromGhost = std::max(
          run.farthestFromGhost, glm::distance(ghost->transform().position(), player.transform().position()));
  }
  EXPECT_EQ(engine.findAllWithTag("Enemy").size(), 2u) << "the ghost is no opponent";
  const std::string place = engine.findIncludingInactive("HUD/RaceInfo/RacePosition")->getComponent<ui::Text>()->text();
  EXPECT_EQ(place.substr(place.find('/')), "/3") << "three cars race, the ghost not among them";
  for (const auto& object : engine.scene().objects())
    if (const auto* moving = object->getComponent<physics::Rigidbody>())
      run.state.insert(run.state.end(), {moving->position(), moving->velocity(), moving->angularVelocity()});
  if (ghost) {
    // Past the end of the line it drives, the ghost goes.
    for (int frame = 0; frame < 30; ++frame) {
      clock.advance(1.0 / 60.0);
      engine.frame();
    }
    run.ghostLeftAtTheEnd = !ghost->activeSelf();
  }
  return run;
}

TEST(GhostRace, AGhostThroughThePlayersCarChangesNothingInTheRace) {
  const RaceEnd alone = race(nullptr);
  ASSERT_GT(alone.playerLine.poses().size(), 100u);
  // Stop the line short of the race's end, to see the ghost go.
  replay::PoseTrack line;
  for (size_t i = 0; i + 20 < alone.playerLine.poses().size(); ++i) line.add(alone.playerLine.poses()[i]);
  const RaceEnd withGhost = race(&line);
  EXPECT_EQ(withGhost.state, alone.state) << "the race ended elsewhere with the ghost in it";
  EXPECT_LT(withGhost.farthestFromGhost, 1.f) << "the ghost kept to the car whose line it drove";
  EXPECT_TRUE(withGhost.ghostLeftAtTheEnd);
}

}  // namespace
