#pragma once
// The two pitch buttons: they turn the player's car about its own lateral
// axis, nose down (up button) or nose up (down button), at 60 degrees a second,
// straight on its orientation, so it can be set right for a landing.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace engine {
class SceneObject;
}

class NewTiltControl : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 60.f;

  engine::Weak<engine::SceneObject> Tomove;
  bool DownBool = false;
  bool UpBool = false;

  void Up_Clicked() { UpBool = true; }
  void Up_UnClicked() { UpBool = false; }
  void Down_Clicked() { DownBool = true; }
  void Down_UnClicked() { DownBool = false; }
  void Reset() {
    UpBool = false;
    DownBool = false;
  }

 protected:
  void onStart() override;
  void onPhysicsStep() override;

 private:
  void getNow();
};
