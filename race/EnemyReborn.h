#pragma once
// An opponent car's trigger handler: checkpoints, falls and respawns, slow
// zones (one flag shared by both opponents) and pickups it takes away.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "state/EnemyRebornState.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class SceneObject;
}

class EnemyReborn : public engine::Component, public EnemyRebornState {
 public:
  engine::Weak<engine::SceneObject> LastCheckPointCollected;
  float X = 0.f;
  float Y = 0.f;
  float Z = 0.f;

  // Back 3 above the last checkpoint; before the first one, back to its own spawn point.
  void ReLived();

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  void onStart() override;

 private:
  void setKinematic(bool kinematic);

  glm::vec3 spawnPosition_{0.f};
  glm::quat spawnRotation_{1.f, 0.f, 0.f, 0.f};
};
