/*
 * Turns finish-line crossings into a result. An opponent tagged EnemyCom loses the tag as it
 * crosses, so it counts once; the first raises PositionGot and the second ends the race through
 * GPC. The player's arrival is placed by how many opponents came before it, and neither branch
 * acts while GPC flags a win or a loss.
 */
#include "race/CompleteCollider.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneReference.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "race/GPC.h"
#include "race/LivesCalculations.h"

void CompleteCollider::onStart() {
  once = false;
  PositionGot = 0;
  GPCobj.reset(engine().find(GPC::kObjectName));
  MainCamera.reset(engine().find(LivesCalculations::kMainCameraName));
}

void CompleteCollider::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& arriving = other.object();
  GPC* controller = GPCobj ? GPCobj->getComponent<GPC>() : nullptr;

  if (arriving.compareTag("EnemyCom") && !GPC::isComplete && !GPC::isFail) {
    if (!once) {
      PositionGot += 1;
      arriving.setTag("Untagged");
      if (auto* car = arriving.getComponentInParent<vehicle::VehicleController>()) car->setEnabled(false);
      once = true;
    } else {
      // Counted once, like the first: after a continue, a fall and respawn
      // that brings this car across the line again must not end the race again.
      arriving.setTag("Untagged");
      // Set before LevelFail, which picks the reason shown from it and then clears it.
      GPC::isPosFail = true;
      if (engine::present(controller, "GPC")) controller->LevelFail();
    }
  }

  if (arriving.compareTag("Player") && !GPC::isComplete && !GPC::isFail) {
    if (!engine::present(MainCamera.get(), LivesCalculations::kMainCameraName)) return;
    if (auto* camera = MainCamera->getComponent<vehicle::ChaseCamera>()) camera->setEnabled(false);
    // Must come before ShowPosition, which prints it: one opponent through first gives 2, shown as
    // "2nd Position".
    if (PositionGot == 0)
      NormalPosition = 1;
    else if (PositionGot == 1)
      NormalPosition = 2;
    if (!engine::present(controller, "GPC")) return;
    controller->LevelComplete();
    controller->ShowPosition();
  }
}
