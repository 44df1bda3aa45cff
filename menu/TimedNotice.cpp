/*
 * Restarts a single hide countdown on each enable, cancelling the pending one first.
 */
#include "menu/TimedNotice.h"

#include "platform/engine/SceneObject.h"

void TimedNotice::onEnable() {
  cancelInvoke("Hide");
  invoke("Hide", seconds, [this] { object().setActive(false); });
}
