/*
 * Passes boost key presses and releases to GPC.
 */
#include "race/BoostKeys.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "race/GPC.h"

void BoostKeys::onUpdate() {
  const input::Input* in = &engine().service<input::Input>();
  GPC* gpc = gpc_.on(object());
  if (!gpc || !gpc->NosButton || !gpc->NosButton->activeInHierarchy()) return;
  const input::DrivingInput keys = in->driving();
  if (keys.boostPressed) gpc->Boost();
  // Handled after the press, so when both fall in one update the release has the last word.
  if (keys.boostReleased) gpc->NotBoost();
}
