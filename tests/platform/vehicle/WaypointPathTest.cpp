/*
 * Measures an L-shaped path of two 10 m legs, open and then closed to a loop, and checks the
 * path's start hook and its target. PathWorld puts the path into a proving ground and hands it the
 * three points; the first two tests query it without a step, while the hook and target tests
 * depend on stepped frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/WaypointPath.h"

namespace {

using vehicle::Waypoint;
using vehicle::WaypointPath;

// An L: 10 m along +Z, then 10 m along +X.
std::vector<Waypoint> ell() { return {{{0.f, 0.f, 0.f}}, {{0.f, 0.f, 10.f}}, {{10.f, 0.f, 10.f}}}; }

struct PathWorld {
  PathWorld()
      : ground([this](engine::Scene& scene) { path = &scene.createObject("Path").addComponent<WaypointPath>(); }) {
    path->setWaypoints(ell());
  }
  // Must come before ground, whose constructor stores the path here; initialised afterwards, it
  // would be null again.
  WaypointPath* path = nullptr;
  vehicle::ProvingGround ground;
};

TEST(WaypointPath, MeasuresAndWalksAnOpenPath) {
  PathWorld world;
  const WaypointPath& path = *world.path;
  EXPECT_EQ(path.length(), 20.f);
  EXPECT_EQ(path.distanceAlong(2), 20.f);
  // An open path ends at its ends: the last point is its own next, and the first its own previous.
  EXPECT_EQ(path.next(2), 2u);
  EXPECT_EQ(path.previous(0), 0u);
  EXPECT_EQ(path.pointAt(15.f), glm::vec3(5.f, 0.f, 10.f));
  EXPECT_EQ(path.pointAt(-3.f), glm::vec3(0.f));
  EXPECT_EQ(path.pointAt(99.f), glm::vec3(10.f, 0.f, 10.f));
  EXPECT_EQ(path.nearest({9.f, 1.f, 9.f}), 2u);
  EXPECT_FLOAT_EQ(path.progressNear({1.f, 0.f, 4.f}, 1), 4.f);
  // The spot lies beside the second leg, 7 m along it, and the first leg adds 10 m.
  EXPECT_FLOAT_EQ(path.progressNear({7.f, 0.f, 12.f}, 1), 17.f);
}

TEST(WaypointPath, ALoopClosesBackToItsFirstPoint) {
  PathWorld world;
  WaypointPath& path = *world.path;
  path.setLoops(true);
  // The way home runs straight from (10, 0, 10) to the origin, about 14.14 m.
  const float closing = std::sqrt(200.f);
  EXPECT_FLOAT_EQ(path.length(), 20.f + closing);
  EXPECT_EQ(path.next(2), 0u);
  EXPECT_EQ(path.previous(0), 2u);
  const glm::vec3 halfwayHome = path.pointAt(20.f + closing / 2.f);
  EXPECT_NEAR(halfwayHome.x, 5.f, 1e-4f);
  EXPECT_NEAR(halfwayHome.z, 5.f, 1e-4f);
  EXPECT_EQ(path.pointAt(path.length() + 15.f), path.pointAt(15.f));
  // A window around the first point wraps round to the last.
  EXPECT_EQ(path.nearest({9.f, 0.f, 10.f}, 0, 1), 2u);
}

TEST(WaypointPath, StartHookRunsOnceWhenTheSceneStartsAndCanPickTheTargetLater) {
  PathWorld world;
  engine::SceneObject& rival = world.ground.scene().createObject("Opponent");
  rival.setTag("Enemy");
  int starts = 0;
  // The way a game hands the path its target once the cars are out.
  world.path->startHook = [&starts](WaypointPath& path) {
    ++starts;
    path.invoke("GetCars", 1.1f, [&path] { path.setTarget(path.engine().findWithTag("Enemy")); });
  };
  // At 0.02 s a frame, 1.1 s are 55 frames, so the delayed call is not yet due here but comes
  // within the next two.
  world.ground.step(55);  // the scene started in the first of these frames
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(world.path->target(), nullptr);
  world.ground.step(2);
  EXPECT_EQ(world.path->target(), &rival);
  world.ground.step(100);
  EXPECT_EQ(starts, 1);
}

TEST(WaypointPath, TargetGoesStaleWhenItsObjectIsDestroyed) {
  PathWorld world;
  engine::SceneObject& target = world.ground.scene().createObject("Leader");
  world.path->setTarget(&target);
  EXPECT_EQ(world.path->target(), &target);
  world.ground.engine().destroy(target);
  // The target is read after a full frame has followed the destroy. From here on the local
  // reference must not be used.
  world.ground.step();
  EXPECT_EQ(world.path->target(), nullptr);
}

}  // namespace
