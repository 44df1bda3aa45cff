#pragma once
// A real engine on a hand-driven clock with one registered scene that each
// test builds; frames advance by one fixed step unless a test asks otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

class PhysicsScene : public ::testing::Test {
 protected:
  void build(std::function<void(engine::Scene&)> builder) {
    engine_.registerScene(0, "physics", std::move(builder));
    engine_.loadSceneNow(0);
  }
  // Frames of exactly one fixed step each.
  void steps(int count) { frames(count, engine::Time::kFixedStep); }
  void frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      clock_.advance(seconds);
      engine_.frame();
    }
  }
  engine::Scene& scene() { return engine_.scene(); }
  physics::PhysicsWorld& world() { return physics::PhysicsWorld::of(scene()); }
  engine::SceneObject& find(const std::string& name) { return *engine_.find(name); }

  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
};

// An object with a box collider of the given size.
inline engine::SceneObject& box(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                const glm::vec3& size, engine::SceneObject* parent = nullptr) {
  engine::SceneObject& object = scene.createObject(name, parent);
  object.transform().setPosition(position);
  object.addComponent<physics::BoxCollider>().setSize(size);
  return object;
}

inline engine::SceneObject& triggerBox(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                       const glm::vec3& size) {
  engine::SceneObject& object = box(scene, name, position, size);
  object.getComponent<physics::BoxCollider>()->setTrigger(true);
  return object;
}

inline physics::Rigidbody& body(engine::SceneObject& object, bool kinematic = false) {
  auto& rb = object.addComponent<physics::Rigidbody>();
  rb.setKinematic(kinematic);
  return rb;
}

// Writes "<step> <object> <enter|stay|exit> <other collider's object>" lines.
class TriggerLog : public engine::Component {
 public:
  explicit TriggerLog(std::vector<std::string>& lines) : lines_(lines) {}
  void onTriggerEnter(engine::Collider& other) override { write("enter", other); }
  void onTriggerStay(engine::Collider& other) override { write("stay", other); }
  void onTriggerExit(engine::Collider& other) override { write("exit", other); }

 private:
  void write(const char* phase, engine::Collider& other) {
    const long step = physics::PhysicsWorld::of(object().scene()).stepCount();
    lines_.push_back(std::to_string(step) + " " + object().name() + " " + phase + " " + other.object().name());
  }
  std::vector<std::string>& lines_;
};

// Moves its object by a fixed velocity in every physics step, before the world steps.
class Mover : public engine::Component {
 public:
  explicit Mover(const glm::vec3& velocity) : velocity_(velocity) {}

 protected:
  void onPhysicsStep() override { transform().translate(velocity_ * engine().time().deltaTime(), engine::Space::World); }

 private:
  glm::vec3 velocity_;
};

}  // namespace physics_test
