#pragma once
// The cameras and the driving controls work on the player's car: the active
// object tagged "Player". They keep a weak handle to it and look again only
// when it is gone or switched off.
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"

namespace engine {
class Engine;
}

namespace vehicle {

inline constexpr const char* kPlayerTag = "Player";

class PlayerCar {
 public:
  // The car, found again when the remembered one is gone or inactive; nullptr without one.
  engine::SceneObject* get(const engine::Engine& engine);

 private:
  engine::Weak<engine::SceneObject> car_;
};

}  // namespace vehicle
