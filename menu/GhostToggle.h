#pragma once
// The Ghost setting in the menu's settings panel: two faces, "On" and "Off",
// of which the one for the stored value shows; a tap on it flips the value.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace engine {
class SceneObject;
}

class GhostToggle : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> onFace;
  engine::Weak<engine::SceneObject> offFace;

  void Toggle();

 protected:
  void onEnable() override;

 private:
  void show(bool on);
};
