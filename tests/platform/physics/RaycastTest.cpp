/*
 * Builds small scenes and casts rays through them, checking which collider, body, point, normal
 * and distance come back. Most rays start at y = 10 and go straight down, so a surface at height h
 * is expected at distance 10 - h. Tests fill the scene through the fixture's build(), keep
 * pointers to the pieces they will compare with, and then query world(). A miss gives an empty
 * result, which is why ASSERT_TRUE stands ahead of the detailed checks. The shape cases at the end
 * run one test body over a table of collider settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsScene.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {
namespace {

const glm::vec3 kDown{0, -1, 0};

class RaycastTest : public PhysicsScene {};

TEST_F(RaycastTest, SkipsTriggerVolumesUnlessAskedAndReportsWhatItHit) {
  physics::BoxCollider* floor = nullptr;
  physics::BoxCollider* zone = nullptr;
  build([&](engine::Scene& s) {
    floor = box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20}).getComponent<physics::BoxCollider>();
    // The zone spans y = 1 to 3, between the ray's start and the floor, so the trigger rule alone
    // decides which of the two is reported.
    zone = triggerBox(s, "Zone", {0, 2, 0}, {4, 2, 4}).getComponent<physics::BoxCollider>();
  });

  const auto ground = world().raycast({0, 10, 0}, kDown, 50);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->collider, floor);
  // The floor has a collider but no body, and the hit says so with null.
  EXPECT_EQ(ground->rigidbody, nullptr);
  EXPECT_NEAR(ground->distance, 10.f, 1e-4f);
  EXPECT_NEAR(glm::distance(ground->point, glm::vec3(0, 0, 0)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(ground->normal, glm::vec3(0, 1, 0)), 0.f, 1e-4f);

  // With triggers counted, the first surface is the zone's top at y = 3, and 10 - 3 = 7.
  const auto volume = world().raycast({0, 10, 0}, kDown, 50, physics::TriggerQuery::Hit);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->collider, zone);
  EXPECT_NEAR(volume->distance, 7.f, 1e-4f);

  // A reach of 5 ends at y = 5, above both pieces, so the length limit has to cut the ray off.
  EXPECT_FALSE(world().raycast({0, 10, 0}, kDown, 5));
}

TEST_F(RaycastTest, HitsAPieceOfABodyWhereTheBodyIsAndCanIgnoreTheCastersBody) {
  physics::Rigidbody* car = nullptr;
  physics::BoxCollider* roof = nullptr;
  build([&](engine::Scene& s) {
    box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::SceneObject& root = s.createObject("Car");
    root.transform().setPosition({-3, 5, 0});
    car = &body(root, true);
    // The roof's place is given in world space although it has a parent. It spans x = -4 to -2
    // here, so the ray at x = 0 meets it only if it has followed the car.
    roof = box(s, "Roof", {-3, 5.5f, 0}, {2, 0.2f, 2}, &root).getComponent<physics::BoxCollider>();
  });
  car->transform().setPosition({0, 5, 0});
  steps(1);  // a kinematic body takes its new place at the step

  const auto hit = world().raycast({0, 10, 0}, kDown, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, roof);
  // The roof has no body of its own; the hit names the one on its parent object.
  EXPECT_EQ(hit->rigidbody, car);
  // The roof's top is at 5.5 + 0.1 = 5.6, and 10 - 5.6 = 4.4.
  EXPECT_NEAR(hit->distance, 4.4f, 1e-4f);

  // Passing the car leaves out the colliders attached to it, so the same ray goes on to the floor
  // at y = 0.
  const auto past = world().raycast({0, 10, 0}, kDown, 50, physics::TriggerQuery::Skip, car);
  ASSERT_TRUE(past);
  EXPECT_NEAR(past->distance, 10.f, 1e-4f);
}

// Rays meet the static pieces as one mesh: it must follow pieces switched off
// and on, tell the pieces apart, and see them from outside only.
TEST_F(RaycastTest, StaticPiecesAreHitAsTheyStandNowAndFromOutside) {
  engine::SceneObject* upper = nullptr;
  physics::BoxCollider* lower = nullptr;
  build([&](engine::Scene& s) {
    lower = box(s, "Lower", {0, -0.5f, 0}, {20, 1, 20}).getComponent<physics::BoxCollider>();
    upper = &box(s, "Upper", {0, 3, 0}, {2, 2, 2});
    // A slope whose top face rises along +X: 45 degrees.
    s.createObject("Slope").addComponent<physics::ConvexHullCollider>().setPoints(
        {{5, 0, -1}, {7, 0, -1}, {5, 0, 1}, {7, 0, 1}, {7, 2, -1}, {7, 2, 1}});
  });
  const auto top = world().raycast({0, 10, 0}, kDown, 50);
  ASSERT_TRUE(top);
  EXPECT_EQ(&top->collider->object(), upper);
  EXPECT_NEAR(top->distance, 6.f, 1e-4f);

  const auto slope = world().raycast({6, 10, 0}, kDown, 50);
  ASSERT_TRUE(slope);
  EXPECT_EQ(&slope->collider->object(), engine_.find("Slope"));
  // The slope rises from (5, 0) to (7, 2), so x = 6 is halfway up, at y = 1.
  EXPECT_NEAR(slope->point.y, 1.f, 1e-4f);
  EXPECT_NEAR(glm::distance(slope->normal, glm::normalize(glm::vec3(-1, 1, 0))), 0.f, 1e-4f);

  // From inside the upper box the ray passes out through its floor to the lower one.
  const auto inside = world().raycast({0, 3, 0}, kDown, 50);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->collider, lower);

  // No step runs between the switch and the next cast, so the answer must be right without waiting
  // for the simulation.
  upper->setActive(false);
  const auto without = world().raycast({0, 10, 0}, kDown, 50);
  ASSERT_TRUE(without);
  EXPECT_EQ(without->collider, lower);
  upper->setActive(true);
  EXPECT_EQ(&world().raycast({0, 10, 0}, kDown, 50)->collider->object(), upper);
}

TEST_F(RaycastTest, BadRaysFindNothingAndSaySo) {
  build([&](engine::Scene& s) { box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20}); });
  engine::LogCapture log;
  EXPECT_FALSE(world().raycast({0, 10, 0}, {0, 0, 0}, 50));
  EXPECT_FALSE(world().raycast({0, NAN, 0}, kDown, 50));
  EXPECT_TRUE(log.contains("raycast needs"));
  // A zero length is tried after the log check, so only its empty result is claimed here, not a
  // message.
  EXPECT_FALSE(world().raycast({0, 10, 0}, kDown, 0));
}

// Each shape, built from its parameters, the centre and the object's scale,
// is where a ray straight down expects its top.
struct ShapeCase {
  // Becomes the suffix of the test's name, so gtest needs it unique and free of spaces and
  // punctuation.
  const char* name;
  glm::vec3 scale;
  std::function<void(engine::SceneObject&)> add;
  // World height of the surface at x = z = 0, where the ray comes down.
  float expectedTop;
};

class ShapeTest : public RaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, TopOfTheShapeIsWhereItsParametersPutIt) {
  const ShapeCase& c = GetParam();
  build([&](engine::Scene& s) {
    engine::SceneObject& piece = s.createObject("Piece");
    piece.transform().setLocalScale(c.scale);
    c.add(piece);
  });
  const auto hit = world().raycast({0, 10, 0}, kDown, 50);
  ASSERT_TRUE(hit);
  // Bullet's ray cast against rounded convex shapes is good to a few millimetres.
  EXPECT_NEAR(10.f - hit->distance, c.expectedTop, 5e-3f);
  EXPECT_EQ(&hit->collider->object(), engine_.find("Piece"));
}

// Two rows rest on default sizes: ScaledBox tops out at half a unit times 3 = 1.5, and the sphere
// at radius 0.5 times its largest scale, 2, although its y scale is 1.
INSTANTIATE_TEST_SUITE_P(
    Colliders, ShapeTest,
    ::testing::Values(
        ShapeCase{"BoxWithCentre", {1, 1, 1},
                  [](engine::SceneObject& o) {
                    // Centre 1 plus half of height 2 puts the top at 2; ignoring the centre would
                    // give 1.
                    auto& b = o.addComponent<physics::BoxCollider>();
                    b.setSize({1, 2, 1});
                    b.setCenter({0, 1, 0});
                  },
                  2.f},
        ShapeCase{"ScaledBox", {1, 3, 1}, [](engine::SceneObject& o) { o.addComponent<physics::BoxCollider>(); },
                  1.5f},
        ShapeCase{"SphereTakesLargestAxis", {2, 1, 1},
                  [](engine::SceneObject& o) { o.addComponent<physics::SphereCollider>(); }, 1.f},
        ShapeCase{"UprightCapsule", {1, 1, 1},
                  [](engine::SceneObject& o) { o.addComponent<physics::CapsuleCollider>().setHeight(4); }, 2.f},
        ShapeCase{"LyingCapsule", {1, 1, 1},
                  [](engine::SceneObject& o) {
                    // Height 4 counts the round ends, so the upright capsule tops out at 4 / 2 =
                    // 2. Laid along X, only the radius of 0.5 is left above the centre.
                    auto& capsule = o.addComponent<physics::CapsuleCollider>();
                    capsule.setHeight(4);
                    capsule.setAxis(physics::CapsuleCollider::Axis::X);
                  },
                  0.5f},
        // Rays meet a static hull on its own faces, without Bullet's 4 cm margin.
        ShapeCase{"ScaledHull", {1, 2, 1},
                  [](engine::SceneObject& o) {
                    // The apex (0, 1, 0) doubled by the y scale gives 2. The last point lies
                    // inside the hull, below the apex, and must not alter its shape.
                    o.addComponent<physics::ConvexHullCollider>().setPoints(
                        {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0.5f, 0}});
                  },
                  2.f},
        ShapeCase{"ScaledMesh", {1, 2, 1},
                  [](engine::SceneObject& o) {
                    // The square at 1.5 * 2 = 3 is split from corner 0 to corner 2, so the ray at
                    // x = z = 0 lands right on the edge its two triangles share.
                    o.addComponent<physics::MeshCollider>().setTriangles(
                        {{-1, 1.5f, -1}, {1, 1.5f, -1}, {1, 1.5f, 1}, {-1, 1.5f, 1}}, {0, 1, 2, 0, 2, 3});
                  },
                  3.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
