#pragma once
// What the race tests stand on: a real engine on a hand-driven clock with one
// scene each test builds, frames of exactly one physics step unless a test
// asks otherwise, and the class-wide flags back at their process-start values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/ClassWideRegister.h"

namespace race_test {

class RaceScene : public ::testing::Test {
 protected:
  // One physics step a frame. Written as a double: the float step is a hair
  // short of 0.02 s, and 25 of those would not yet reach half a second.
  static constexpr double kStep = 0.02;

  RaceScene() { resetClassWideState(); }

  void build(std::function<void(engine::Scene&)> builder) {
    engine.registerScene(0, "race", std::move(builder));
    engine.loadSceneNow(0);
  }
  void frames(int count, double seconds = kStep) {
    for (int i = 0; i < count; ++i) {
      clock.advance(seconds);
      engine.frame();
    }
  }
  // Steps until `done` holds (checked after each frame); the frames it took,
  // or -1 when it still does not hold after `limit` frames.
  int framesUntil(const std::function<bool()>& done, int limit, double seconds = kStep) {
    for (int frame = 1; frame <= limit; ++frame) {
      frames(1, seconds);
      if (done()) return frame;
    }
    return -1;
  }

  engine::ManualClock clock;
  engine::Engine engine{clock};
};

inline glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A trigger volume, recognised by the handlers by its name or its tag.
inline engine::SceneObject& volume(engine::Scene& scene, const std::string& name, const std::string& tag,
                                   const glm::vec3& position, const glm::vec3& size) {
  engine::SceneObject& object = scene.createObject(name);
  object.setTag(tag);
  object.transform().setPosition(position);
  auto& box = object.addComponent<physics::BoxCollider>();
  box.setSize(size);
  box.setTrigger(true);
  return object;
}

// A checkpoint volume whose child 0 gives the heading a respawned car receives.
inline engine::SceneObject& checkpoint(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                       const glm::quat& heading, const glm::vec3& size = glm::vec3(2.f)) {
  engine::SceneObject& object = volume(scene, name, "CheckPoint", position, size);
  object.createChild("Heading").transform().setRotation(heading);
  return object;
}

// A box car: the rigid body and its collider sit on the object that carries the trigger handler.
inline engine::SceneObject& boxCar(engine::Scene& scene, const std::string& name, const std::string& tag,
                                   const glm::vec3& position, bool kinematic,
                                   const glm::quat& heading = glm::quat(1, 0, 0, 0)) {
  engine::SceneObject& car = scene.createObject(name);
  car.setTag(tag);
  car.transform().setPositionAndRotation(position, heading);
  car.addComponent<physics::Rigidbody>().setKinematic(kinematic);
  car.addComponent<physics::BoxCollider>().setSize({1.f, 1.f, 2.f});
  return car;
}

// The turn from `before` to `after` about the object's own axes, in degrees.
inline float turnDegrees(const glm::quat& before, const glm::quat& after) {
  const glm::quat turn = glm::inverse(before) * after;
  return glm::degrees(2.f * std::atan2(glm::length(glm::vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

// The axis of that turn in the object's own frame, pointing the way of a positive turn.
inline glm::vec3 turnAxis(const glm::quat& before, const glm::quat& after) {
  const glm::quat turn = glm::inverse(before) * after;
  const glm::vec3 axis = glm::normalize(glm::vec3(turn.x, turn.y, turn.z));
  return turn.w < 0.f ? -axis : axis;
}

}  // namespace race_test
