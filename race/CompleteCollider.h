#pragma once
// The finish line: counts the opponents that cross before the player and
// decides the placing, or the loss when both are through first.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "state/CompleteColliderState.h"

namespace engine {
class SceneObject;
}

class CompleteCollider : public engine::Component, public CompleteColliderState {
 public:
  engine::Weak<engine::SceneObject> GPCobj;
  engine::Weak<engine::SceneObject> MainCamera;

  void onTriggerEnter(engine::Collider& other) override;

 protected:
  void onStart() override;

 private:
  bool once = false;
};
