/*
 * Applies one prebuilt turn per frame, with no scaling by frame length.
 */
#include "race/HammerHurdle.h"

#include "platform/engine/Engine.h"

void HammerHurdle::onUpdate() {
  if (engine().time().realFrameLength() == 0.0) return;
  transform().rotate(turn_, engine::Space::Self);
}
