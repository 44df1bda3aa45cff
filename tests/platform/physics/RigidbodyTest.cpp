/*
 * Runs rigid bodies through short simulations and checks their poses and velocities against values
 * worked out from gravity, mass and the fixed step. Bodies are made in build() and advanced with
 * steps(), or with frames() where the frame and the step must differ in length. A body has two
 * views: position(), rotation() and pose() give the simulated state, while transform() is what
 * other components read and write, and between steps it may show a blend. The interpolation test
 * drives an engine of its own, so that one drop can be run twice with different frame lengths.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// Expected velocities are built from this: n steps of free fall from rest give -kG * n * kStep.
constexpr float kStep = engine::Time::kFixedStep;
constexpr float kG = 9.81f;

// A 40 m wide floor whose top is at y = 0, sized by its object's scale.
engine::SceneObject& ground(engine::Scene& s) {
  engine::SceneObject& floor = box(s, "Ground", {0, -0.5f, 0}, {1, 1, 1});
  floor.transform().setLocalScale({40, 1, 40});
  return floor;
}

class RigidbodyTest : public PhysicsScene {};

// The parameter is the crate's centre of mass, relative to its object.
class RestingTest : public RigidbodyTest, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(RestingTest, DroppedBoxLandsOnAStaticBoxAndRests) {
  physics::Rigidbody* crate = nullptr;
  build([&](engine::Scene& s) {
    ground(s);
    crate = &body(box(s, "Crate", {0, 3, 0}, {1, 1, 1}));
    crate->setCenterOfMass(GetParam());
  });
  // The 2.5 m fall takes about 0.7 s; the remaining steps let the crate settle.
  steps(150);

  // Half the crate's height above the floor. With the second parameter, a position() that gave the
  // centre of mass would read 0.1 here.
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->position().x, 0.f, 1e-3f);
  EXPECT_LT(glm::length(crate->velocity()), 0.05f);
  EXPECT_NEAR(glm::angle(crate->rotation()), 0.f, 1e-3f);
  EXPECT_NEAR(crate->transform().position().y, crate->position().y, 1e-4f);
}

// Where the centre of mass sits must not move where the object comes to rest.
INSTANTIATE_TEST_SUITE_P(CentreOfMass, RestingTest,
                         ::testing::Values(glm::vec3(0.f), glm::vec3(0.f, -0.4f, 0.2f)));

TEST_F(RigidbodyTest, KinematicRoundTripKeepsGravityAndMass) {
  physics::Rigidbody* rb = nullptr;
  build([&](engine::Scene& s) {
    rb = &body(box(s, "Car", {0, 100, 0}, {1, 1, 1}));
    rb->setMass(2.f);
  });
  steps(10);
  EXPECT_NEAR(rb->velocity().y, -kG * 10 * kStep, 1e-4f);

  rb->setKinematic(true);
  const glm::vec3 held = rb->transform().position();
  steps(10);
  // Compared exactly: a held body must not drift at all, and none of its falling speed may show in
  // velocity().
  EXPECT_EQ(rb->position(), held);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.f));

  rb->setKinematic(false);
  steps(10);
  // Counted from zero again, so ten steps give the same speed as the first time; a fall speed kept
  // through the hold would double it.
  EXPECT_NEAR(rb->velocity().y, -kG * 10 * kStep, 1e-4f);
  EXPECT_LT(rb->position().y, held.y - 0.1f);
  rb->addForce({0, 0, 2}, physics::ForceMode::Impulse);
  // An impulse of 2 on a mass of 2 gives 1 at once, with no step in between, which shows that the
  // mass outlived the kinematic spell.
  EXPECT_FLOAT_EQ(rb->velocity().z, 1.f);
}

TEST_F(RigidbodyTest, RestingBodySleepsUnlessToldNotToEvenAfterAKinematicSpell) {
  physics::Rigidbody* crate = nullptr;
  physics::Rigidbody* chassis = nullptr;
  build([&](engine::Scene& s) {
    ground(s);
    crate = &body(box(s, "Crate", {-2, 0.5f, 0}, {1, 1, 1}));
    chassis = &body(box(s, "Chassis", {2, 0.5f, 0}, {1, 1, 1}));
    chassis->setCanSleep(false);
  });
  steps(10);
  chassis->setKinematic(true);
  steps(1);
  chassis->setKinematic(false);
  steps(200);  // Bullet puts bodies to sleep after two seconds at rest

  // The crate is the control: it shows that a resting body does fall asleep in this time, so the
  // chassis stays awake because of its setting.
  EXPECT_FALSE(crate->body().isActive());
  EXPECT_TRUE(chassis->body().isActive());
}

TEST_F(RigidbodyTest, RespawnHeldKinematicThenMovedStartsAtRestAtTheNewPlace) {
  physics::Rigidbody* rb = nullptr;
  build([&](engine::Scene& s) { rb = &body(box(s, "Car", {0, 100, 0}, {1, 1, 1})); });
  steps(30);

  // A fall zone holds the car, then puts it back on a checkpoint, all in one call.
  rb->setKinematic(true);
  steps(25);
  const glm::quat heading = engine::Transform::fromEuler({0, 90, 0});
  // The pose is written while the body is still kinematic and no step runs before the release, so
  // the release must carry the new pose into the simulation.
  rb->transform().setPosition({5, 3, 0});
  rb->transform().setRotation(heading);
  rb->setKinematic(false);
  steps(1);

  // One step of gravity from rest; the fall before the hold had reached 30 times this speed.
  EXPECT_NEAR(rb->velocity().y, -kG * kStep, 1e-4f);
  // The tolerance leaves room for the drop of that one step, kG * kStep * kStep.
  EXPECT_NEAR(glm::distance(rb->position(), glm::vec3(5, 3, 0)), 0.f, 0.01f);
  // The angle of the rotation that separates the two, so zero means the same heading.
  EXPECT_NEAR(glm::angle(glm::inverse(heading) * rb->rotation()), 0.f, 1e-4f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsAndKeepsVelocity) {
  physics::Rigidbody* rb = nullptr;
  build([&](engine::Scene& s) { rb = &body(box(s, "Car", {0, 100, 0}, {1, 1, 1})); });
  steps(10);
  const glm::vec3 before = rb->velocity();

  rb->transform().setPosition({5, 50, 0});
  steps(1);

  EXPECT_NEAR(rb->velocity().y, before.y - kG * kStep, 1e-4f);
  EXPECT_NEAR(rb->position().x, 5.f, 1e-5f);
  // A step adds gravity to the velocity first and then moves by the new velocity, so the drop
  // below 50 uses the speed after the step.
  EXPECT_NEAR(rb->position().y, 50.f + rb->velocity().y * kStep, 1e-4f);
}

// Moves its object in per-frame work, as a track prop does.
class FrameMover : public engine::Component {
 public:
  explicit FrameMover(const glm::vec3& velocity) : velocity_(velocity) {}

 protected:
  // Scaling by the frame's time makes the distance covered independent of the frame rate.
  void onUpdate() override { transform().translate(velocity_ * engine().time().deltaTime(), engine::Space::World); }

 private:
  glm::vec3 velocity_;
};

TEST_F(RigidbodyTest, KinematicPropPushesADynamicBodyAsASolidObstacle) {
  physics::Rigidbody* crate = nullptr;
  engine::SceneObject* pusher = nullptr;
  build([&](engine::Scene& s) {
    ground(s);
    crate = &body(box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}));
    pusher = &box(s, "Pusher", {-2, 0.5f, 0}, {1, 1.2f, 1.2f});
    body(*pusher, true);
    pusher->addComponent<FrameMover>(glm::vec3(2, 0, 0));
  });
  steps(100);

  // 2 m/s for 100 steps is 4 m, from x = -2 to 2.
  EXPECT_NEAR(pusher->transform().position().x, 2.f, 1e-3f);
  // The prop is 1.2 high and reaches 0.1 below the floor's top, yet its height must stay exact:
  // neither contacts nor gravity move a kinematic body.
  EXPECT_EQ(pusher->transform().position().y, 0.5f);
  // Pushed ahead of the prop's front face at x = 2.5, not passed through.
  EXPECT_GT(crate->position().x, 2.9f);
}

struct ForceCase {
  const char* name;
  physics::ForceMode mode;
  bool torque;
  // Its unit depends on the mode: a force, an acceleration, an impulse or a change of velocity, or
  // the turning equivalent when torque is set.
  float amount;
  float expectedChange;  // in velocity along x, or angular velocity about y
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityOnceWhateverTheStepsOfTheFrame) {
  const ForceCase& c = GetParam();
  physics::Rigidbody* rb = nullptr;
  build([&](engine::Scene& s) {
    rb = &body(box(s, "Car", {0, 100, 0}, {1, 1, 1}));  // inertia about y: 2 kg / 12 * 2 m² = 1/3
    rb->setMass(2.f);
    // Damping would wear the spin down and spoil the torque results.
    rb->setAngularDamping(0.f);
  });
  steps(1);

  if (c.torque)
    rb->addTorque({0, c.amount, 0}, c.mode);
  else
    rb->addForce({c.amount, 0, 0}, c.mode);
  frames(1, 2 * kStep);  // one frame, two steps: continuous modes act in the first only

  // Gravity pulls along y, so speed along x and spin about y hold only what was applied.
  const float change = c.torque ? rb->angularVelocity().y : rb->velocity().x;
  EXPECT_NEAR(change, c.expectedChange, 1e-4f);
}

// Force and Impulse are divided by the mass of 2 or the inertia of 1/3; the other two modes ignore
// them. Force and Acceleration also act over one step. So 10 gives 5 * kStep as a Force and 5 as
// an Impulse, and a torque impulse of 1 gives 3. Acting in both steps of the frame would double
// the continuous rows.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", physics::ForceMode::Force, false, 10.f, 10.f / 2 * kStep},
                      ForceCase{"Acceleration", physics::ForceMode::Acceleration, false, 10.f, 10.f * kStep},
                      ForceCase{"Impulse", physics::ForceMode::Impulse, false, 10.f, 5.f},
                      ForceCase{"VelocityChange", physics::ForceMode::VelocityChange, false, 10.f, 10.f},
                      ForceCase{"TorqueForce", physics::ForceMode::Force, true, 1.f, 3.f * kStep},
                      ForceCase{"TorqueAcceleration", physics::ForceMode::Acceleration, true, 10.f, 10.f * kStep},
                      ForceCase{"TorqueImpulse", physics::ForceMode::Impulse, true, 1.f, 3.f},
                      ForceCase{"TorqueVelocityChange", physics::ForceMode::VelocityChange, true, 1.f, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks in every physics step that the transform holds the simulated pose.
class PoseProbe : public engine::Component {
 public:
  // Keeps a reference to the caller's counter, which must outlive the component.
  explicit PoseProbe(int& mismatches) : mismatches_(mismatches) {}

 protected:
  void onPhysicsStep() override {
    const auto* rb = object().getComponent<physics::Rigidbody>();
    const physics::Pose shown{transform().position(), transform().rotation()};
    // The comparison is exact, so a transform still showing a blended pose when the step runs is
    // counted.
    if (shown != rb->pose()) ++mismatches_;
  }

 private:
  int& mismatches_;
};

struct DropResult {
  physics::Pose pose;
  int mismatches = 0;
};

// A tumbling box on the ground, run for ten fixed steps in frames of the given length.
DropResult dropInFrames(double frameSeconds, int frameCount) {
  // Declared before the engine and so destroyed after it, because the probe holds a reference to
  // its counter.
  DropResult result;
  engine::ManualClock clock;
  engine::Engine engine(clock);
  physics::Rigidbody* rb = nullptr;
  engine.registerScene(0, "drop", [&](engine::Scene& s) {
    ground(s);
    engine::SceneObject& crate = box(s, "Crate", {0, 1, 0}, {1, 1, 1});
    // The tilt gives the rotation part of the pose something other than identity to compare.
    crate.transform().setRotation(engine::Transform::fromEuler({20, 30, 10}));
    rb = &body(crate);
    rb->setVelocity({3, 0, 1});
    crate.addComponent<PoseProbe>(result.mismatches);
  });
  engine.loadSceneNow(0);
  for (int i = 0; i < frameCount; ++i) {
    // Time passes only by hand here, so the clock must move before the frame that is to use it.
    clock.advance(frameSeconds);
    engine.frame();
  }
  // Both frame lengths must come to ten steps, or the final poses could not be compared.
  EXPECT_EQ(physics::PhysicsWorld::of(engine.scene()).stepCount(), 10);
  result.pose = rb->pose();
  return result;
}

TEST(RigidbodyInterpolation, DrawingPosesBetweenStepsNeverFeedBackIntoTheSimulation) {
  const DropResult whole = dropInFrames(kStep, 10);
  // Every other frame here ends halfway between two steps, which is when a blended pose is shown.
  const DropResult halves = dropInFrames(kStep / 2, 20);
  // Equality is exact: the same steps from the same start must give the same pose, and a blended
  // pose fed back would shift it.
  EXPECT_EQ(halves.pose, whole.pose);
  EXPECT_EQ(halves.mismatches, 0);
}

TEST_F(RigidbodyTest, BetweenStepsTheTransformShowsAPoseBetweenTheLastTwoSteps) {
  physics::Rigidbody* rb = nullptr;
  build([&](engine::Scene& s) { rb = &body(box(s, "Car", {0, 100, 0}, {1, 1, 1})); });
  steps(5);
  const float previous = rb->position().y;
  frames(1, kStep);
  const float current = rb->position().y;
  frames(1, kStep / 2);  // half a step of game time: no step, halfway shown

  // The simulated position stays exactly where the last step left it.
  EXPECT_EQ(rb->position().y, current);
  // The blend lies behind the newest step, not ahead of it: the transform trails the simulation
  // instead of predicting it.
  EXPECT_NEAR(rb->transform().position().y, (previous + current) / 2, 1e-4f);
}

}  // namespace
}  // namespace physics_test
