#pragma once
// The player's car's trigger handler: the last checkpoint taken, falls and
// respawns, nitro pickups, and the zone flags the chase camera reads.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "state/LivesCalculationsState.h"

namespace engine {
class SceneObject;
}

class LivesCalculations : public engine::Component, public LivesCalculationsState {
 public:
  engine::Weak<engine::SceneObject> GPCObj;
  engine::Weak<engine::SceneObject> LastCheckPointCollected;
  engine::Weak<engine::SceneObject> MainCamera;
  float X = 0.f;
  float Y = 0.f;
  float Z = 0.f;

  // Puts the car back 3 above its last checkpoint, facing the checkpoint's heading.
  void ReLived();

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  // Where the chase camera's object is found.
  static constexpr const char* kMainCameraName = "Main Camera";

 protected:
  void onStart() override;

 private:
  void setKinematic(bool kinematic);
};
