/*
 * Runs scenes through whole engine frames and checks what the physics world does: results that
 * repeat exactly, the order of work within a step, trigger reports, and bodies or colliders that
 * change, vanish or carry bad data. Builders create the objects and hand out pointers, frames
 * advance the clock, and components write lines to a shared log whose order and step numbers are
 * compared. The determinism test makes an engine of its own for each run; the others use a
 * fixture.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;
constexpr float kStep = engine::Time::kFixedStep;

// One unit thick and centred at -0.5, so its top lies at y = 0 and a unit box rests at 0.5.
engine::SceneObject& ground(engine::Scene& s) { return box(s, "Ground", {0, -0.5f, 0}, {40, 1, 40}); }

// A heap of mixed shapes falling onto the ground and each other, pushed by a
// moving kinematic prop, through a trigger that kicks what enters it.
class Kicker : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override {
    // The collider may sit on a child of the body; what has no body is left alone.
    if (auto* rb = other.object().getComponentInParent<physics::Rigidbody>())
      rb->addForce({0, 4, 1}, physics::ForceMode::Impulse);
  }
};

void buildHeap(engine::Scene& s) {
  ground(s);
  triggerBox(s, "KickZone", {0, 1, 0}, {3, 1, 3}).addComponent<Kicker>();
  engine::SceneObject& prop = box(s, "Prop", {-6, 0.6f, 0}, {1, 1.2f, 6});
  body(prop, true);
  prop.addComponent<Mover>(glm::vec3(3, 0, 0));
  // Three places in x and four in z give 12 pairs, and as 3 and 4 share no factor, each piece
  // starts in its own column.
  for (int i = 0; i < 12; ++i) {
    engine::SceneObject& piece = s.createObject("Piece" + std::to_string(i));
    piece.transform().setPosition({(i % 3) * 0.7f - 0.7f, 1.5f + i * 0.6f, (i % 4) * 0.5f - 0.75f});
    piece.transform().setEulerAngles({i * 17.f, i * 31.f, i * 7.f});
    switch (i % 4) {
      case 0: piece.addComponent<physics::BoxCollider>().setSize({0.8f, 0.5f, 0.6f}); break;
      case 1: piece.addComponent<physics::SphereCollider>().setRadius(0.35f); break;
      case 2: piece.addComponent<physics::CapsuleCollider>().setHeight(1.f); break;
      case 3:
        piece.addComponent<physics::ConvexHullCollider>().setPoints(
            {{-0.4f, 0, -0.4f}, {0.4f, 0, -0.4f}, {0, 0, 0.4f}, {0, 0.6f, 0}});
        break;
    }
    body(piece).setMass(1.f + i * 0.25f);
  }
}

uint64_t hashOfTransforms(const engine::Scene& scene) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the bits of every float
  const auto mix = [&](float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting takes the low byte first on any machine, so the hash does not depend on byte order.
    for (int b = 0; b < 4; ++b) hash = (hash ^ ((bits >> (8 * b)) & 0xff)) * 1099511628211ull;
  };
  for (const auto& object : scene.objects()) {
    const glm::vec3 p = object->transform().position();
    const glm::quat r = object->transform().rotation();
    for (float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) mix(v);
  }
  return hash;
}

uint64_t runHeap(int steps) {
  // A new clock, engine and scene for each run keep the second from inheriting anything from the
  // first.
  engine::ManualClock clock;
  engine::Engine engine(clock, 7);
  engine.registerScene(0, "heap", buildHeap);
  engine.loadSceneNow(0);
  const uint64_t start = hashOfTransforms(engine.scene());
  for (int i = 0; i < steps; ++i) {
    clock.advance(kStep);
    engine.frame();
  }
  const uint64_t end = hashOfTransforms(engine.scene());
  // Two scenes in which nothing moved would also hash alike.
  EXPECT_NE(end, start);
  return end;
}

TEST(PhysicsDeterminism, SameSceneAndInputsGiveTheSameTransformsBitForBit) {
  const uint64_t first = runHeap(200);
  const uint64_t second = runHeap(200);
  // No stored value is involved: a changed simulation may give another hash, as long as it gives
  // it twice.
  EXPECT_EQ(first, second);
}

class PhysicsWorldTest : public PhysicsScene {
 protected:
  Lines log_;
};

class StepProbe : public engine::Component {
 public:
  explicit StepProbe(Lines& lines) : lines_(lines) {}

 protected:
  void onPhysicsStep() override { lines_.push_back("component"); }

 private:
  Lines& lines_;
};

// Logs the stay reports alone, so the step in which the car enters adds no trigger line.
class OrderLog : public engine::Component {
 public:
  explicit OrderLog(Lines& lines) : lines_(lines) {}
  void onTriggerStay(engine::Collider&) override { lines_.push_back("trigger"); }

 private:
  Lines& lines_;
};

TEST_F(PhysicsWorldTest, StepHooksRunInsideEachStepBetweenComponentWorkAndTriggerReports) {
  physics::Rigidbody* car = nullptr;
  build([&](engine::Scene& s) {
    s.createObject("Probe").addComponent<StepProbe>(log_);
    triggerBox(s, "Gate", {0, 0, 0}, {4, 4, 4}).addComponent<OrderLog>(log_);
    car = &body(box(s, "Car", {0, 0, 0}, {1, 1, 1}));
  });
  steps(1);  // the car enters
  const float before = car->velocity().x;
  const auto push = world().addStepHook(physics::StepPhase::BeforeStep, [&](float step) {
    log_.push_back("before " + std::to_string(step));
    car->body().applyCentralForce(btVector3(10, 0, 0));  // counts in this very step
  });
  world().addStepHook(physics::StepPhase::AfterStep, [&](float) { log_.push_back("after"); });
  log_.clear();
  // One frame that owes two steps: the whole sequence must run twice, not each phase twice in a
  // row.
  frames(1, 2 * kStep);

  const std::string first = "before " + std::to_string(kStep);
  EXPECT_EQ(log_, (Lines{"component", first, "after", "trigger", "component", first, "after", "trigger"}));
  // Gravity does not act along x, so a force of 10 on a mass of 1 over two steps gives 2 * 10 *
  // kStep.
  EXPECT_NEAR(car->velocity().x - before, 2 * 10.f * kStep, 1e-4f);

  world().removeStepHook(push);
  log_.clear();
  steps(1);
  EXPECT_EQ(log_, (Lines{"component", "after", "trigger"}));
}

class Destroyer : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override { engine().destroy(other.object()); }
};

TEST_F(PhysicsWorldTest, BodyDestroyedFromAReportLeavesQuietlyAtTheEndOfTheFrame) {
  build([&](engine::Scene& s) {
    engine::SceneObject& gate = triggerBox(s, "Gate", {0, 0, 0}, {4, 4, 4});
    gate.addComponent<Destroyer>();
    gate.addComponent<TriggerLog>(log_);
    engine::SceneObject& car = box(s, "Car", {0, 0, 0}, {1, 1, 1});
    // Kinematic, so it stays in the gate and no exit can come from falling out.
    body(car, true);
    car.addComponent<TriggerLog>(log_);
  });
  // Two more steps follow the entry and add no line, neither stay nor exit.
  steps(3);
  // The destruction waits for the frame's end, so the car still hears of its entry.
  EXPECT_EQ(log_, (Lines{"1 Gate enter Car", "1 Car enter Gate"}));
  EXPECT_EQ(engine_.find("Car"), nullptr);
}

TEST_F(PhysicsWorldTest, SceneReloadStartsAFreshWorldAndFreshPairs) {
  build([&](engine::Scene& s) {
    triggerBox(s, "Gate", {0, 0, 0}, {4, 4, 4}).addComponent<TriggerLog>(log_);
    body(box(s, "Car", {0, 0, 0}, {1, 1, 1}), true);
  });
  steps(2);
  engine_.loadScene(0);
  steps(3);  // the load happens at the end of the first of these frames
  // The old world ends without an exit line; the new one counts its steps from 1 and sees the pair
  // as new.
  EXPECT_EQ(log_, (Lines{"1 Gate enter Car", "2 Gate stay Car", "3 Gate stay Car", "1 Gate enter Car",
                         "2 Gate stay Car"}));
}

TEST_F(PhysicsWorldTest, BodyKeptAcrossLoadsOutlivesItsWorldAndJoinsTheNextWhenSwitchedOn) {
  physics::Rigidbody* car = nullptr;
  build([&](engine::Scene& s) {
    // Reloads build an empty scene: the car lives on in the persistent one.
    if (!car) car = &body(box(s, "Car", {0, 50, 0}, {1, 1, 1}));
  });
  engine_.keepAcrossLoads(car->object());
  steps(1);
  engine_.loadScene(0);
  steps(2);
  EXPECT_EQ(car->world(), nullptr);  // its world went with the old scene

  // Switching off and on makes the body join a world again, now that of the persistent scene it
  // lives in.
  car->object().setActive(false);
  car->object().setActive(true);
  steps(5);
  EXPECT_EQ(car->world(), &physics::PhysicsWorld::of(engine_.persistentScene()));
  EXPECT_LT(car->velocity().y, -0.5f);
}

TEST_F(PhysicsWorldTest, ColliderAddedToAFallingBodyJoinsItsShape) {
  physics::Rigidbody* crate = nullptr;
  build([&](engine::Scene& s) {
    ground(s);
    engine::SceneObject& root = s.createObject("Crate");
    root.transform().setPosition({0, 2, 0});
    crate = &body(root);
  });
  steps(1);
  // Placed at the height the body has fallen to, so the box is centred on it and the crate comes
  // to rest at 0.5. Without a shape the crate would fall through the ground.
  box(scene(), "Shell", {0, crate->transform().position().y, 0}, {1, 1, 1}, &crate->object());
  steps(100);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, SolidColliderTurnedTriggerStopsHoldingBodiesAndReportsThem) {
  physics::Rigidbody* crate = nullptr;
  engine::SceneObject* slab = nullptr;
  build([&](engine::Scene& s) {
    slab = &box(s, "Slab", {0, -0.5f, 0}, {10, 1, 10});
    slab->addComponent<TriggerLog>(log_);
    crate = &body(box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}));
  });
  steps(150);  // long enough for the crate to fall asleep
  EXPECT_TRUE(log_.empty());

  // Bullet does not move a sleeping body, so the change has to wake the crate too: left asleep,
  // its speed would stay 0.
  slab->getComponent<physics::BoxCollider>()->setTrigger(true);
  steps(2);
  EXPECT_EQ(log_, (Lines{"151 Slab enter Crate", "152 Slab stay Crate"}));
  EXPECT_LT(crate->velocity().y, -0.2f);
}

TEST_F(PhysicsWorldTest, BadColliderDataIsRefusedWithAnErrorAndChangesNothing) {
  physics::Rigidbody* crate = nullptr;
  physics::BoxCollider* floor = nullptr;
  // Set up before build(), whose builder already makes the refused calls.
  engine::LogCapture log;
  build([&](engine::Scene& s) {
    floor = ground(s).getComponent<physics::BoxCollider>();
    floor->setSize({-1, 1, 1});
    // Index 2 points past the two vertices given.
    floor->object().addComponent<physics::MeshCollider>().setTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    // A mesh cannot be part of a body: the crate has no shape and falls through the floor.
    engine::SceneObject& root = s.createObject("Crate");
    root.transform().setPosition({0, 2, 0});
    crate = &body(root);
    // A valid triangle, so only the Rigidbody can be the reason for the refusal.
    root.addComponent<physics::MeshCollider>().setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  });
  steps(40);

  EXPECT_TRUE(log.contains("BoxCollider on Ground: the size must be positive"));
  EXPECT_TRUE(log.contains("MeshCollider on Ground: needs finite vertices"));
  EXPECT_TRUE(log.contains("MeshCollider on Crate: cannot be part of a Rigidbody"));
  EXPECT_EQ(floor->size(), glm::vec3(40, 1, 40));
  // The speed of 40 steps of free fall, so neither the floor nor damping slowed the crate. From a
  // height of 2 it ends below the floor's top at 0.
  EXPECT_NEAR(crate->velocity().y, -9.81f * 40 * kStep, 1e-3f);
  EXPECT_LT(crate->position().y, 0.f);
}

}  // namespace
}  // namespace physics_test
