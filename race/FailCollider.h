#pragma once
// An instant-fail volume: the player's car entering it loses the race at
// once, whatever else is going on.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace engine {
class SceneObject;
}

class FailCollider : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> GPC;  // the race controller's object

  void onTriggerEnter(engine::Collider& other) override;

 protected:
  void onStart() override;
};
