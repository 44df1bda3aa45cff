/*
 * Reacts to the trigger volumes the car enters and leaves, telling them apart by name or tag. A
 * fall freezes the body and schedules the respawn, which relies on the last checkpoint stored
 * here. The zone flags and the nitro count live in the inherited state, where other race code
 * reads them, and the controller is told when a fall or a pickup happens.
 */
#include "race/LivesCalculations.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneReference.h"
#include "platform/physics/Rigidbody.h"
#include "race/CheckpointRule.h"
#include "race/GPC.h"
#include "race/NewTiltControl.h"
#include "state/Counters.h"
#include "state/MainMenuControllerState.h"
#include "state/PrefKeys.h"

void LivesCalculations::onStart() {
  // Cleared before the early returns, so the flags start false even when the controller is not
  // found.
  cameraHieght = false;
  AwayNow = false;
  IsSlowColliderPlayer = false;
  GPCObj.reset(engine().find(GPC::kObjectName));
  if (!engine::present(GPCObj.get(), GPC::kObjectName)) return;
  GPC* controller = GPCObj->getComponent<GPC>();
  if (!engine::present(controller, "GPC")) return;
  controller->LivesCal();
  // A negative count in an edited or damaged file means no charges, not a debt.
  NosCollected = std::max(0, engine().prefs().getInt(prefkeys::kNosCollected, 3));
  MainCamera.reset(engine().find(kMainCameraName));
  if (MainMenuControllerState::FromMain) {
    NosCollected = counters::add(NosCollected, 3);
    controller->nosCal();
    // Clearing the flag makes the three extra charges a single grant: a later start adds none
    // until the flag is set again.
    MainMenuControllerState::FromMain = false;
  }
}

void LivesCalculations::setKinematic(bool kinematic) {
  if (auto* body = object().getComponent<physics::Rigidbody>()) body->setKinematic(kinematic);
}

void LivesCalculations::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& volume = other.object();
  GPC* controller = GPCObj ? GPCObj->getComponent<GPC>() : nullptr;
  if (volume.name() == "FailCollider") {
    if (controller) controller->LivesCal();
    setKinematic(true);
    // The body stays kinematic for this half second, so physics does not carry the car on falling
    // before it is moved.
    invoke("ReLived", 0.5f, [this] { ReLived(); });
  }
  if (volume.compareTag("CheckPoint")) race::takeCheckpoint(LastCheckPointCollected, volume);
  if (volume.name() == "AwayNow") AwayNow = true;
  if (volume.name() == "CameraHighPoint") cameraHieght = true;
  if (volume.name() == "LowSpeedCollider") IsSlowColliderPlayer = true;
  if (volume.compareTag("NosCollider")) {
    // Switched off as it is taken, so the same pickup is not counted again.
    volume.setActive(false);
    NosCollected = counters::add(NosCollected, 1);
    if (controller) controller->nosCal();
  }
}

void LivesCalculations::onTriggerExit(engine::Collider& other) {
  const std::string& name = other.object().name();
  if (name == "LowSpeedCollider") IsSlowColliderPlayer = false;
  if (name == "CameraHighPoint") cameraHieght = false;
  if (name == "AwayNow") AwayNow = false;
}

void LivesCalculations::ReLived() {
  // Repeated here because ReLived is public and may be called without a fall having frozen the
  // body.
  setKinematic(true);
  if (!engine::present(LastCheckPointCollected.get(), "LastCheckPointCollected")) return;
  const glm::vec3 place = LastCheckPointCollected->transform().position() + glm::vec3(0.f, 3.f, 0.f);
  X = place.x;
  Y = place.y;
  Z = place.z;
  transform().setPosition({X, Y, Z});
  // The camera jumps along with the car instead of having to travel from where it fell.
  if (MainCamera) MainCamera->transform().setPosition(transform().position());
  engine::SceneObject* heading = LastCheckPointCollected->child(0);
  if (!engine::present(heading, "the last checkpoint's heading (child 0)")) return;
  transform().setRotation(heading->transform().rotation());
  // Released only after position and rotation are both set, so physics resumes from the finished
  // pose.
  setKinematic(false);
  if (!engine::present(GPCObj.get(), GPC::kObjectName)) return;
  if (auto* tilt = GPCObj->getComponent<NewTiltControl>()) {
    // Drops any pitch input still held, which would otherwise keep turning the car after the
    // respawn.
    tilt->UpBool = false;
    tilt->DownBool = false;
  }
}
