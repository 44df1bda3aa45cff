/*
 * Shows the stored ghost setting as one of two faces; a tap flips the stored value, not the face,
 * and a missing face is skipped.
 */
#include "menu/GhostToggle.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "state/GhostSetting.h"

void GhostToggle::onEnable() { show(ghost_setting::on(engine().prefs())); }

void GhostToggle::Toggle() {
  const bool on = !ghost_setting::on(engine().prefs());
  ghost_setting::set(engine().prefs(), on);
  show(on);
}

void GhostToggle::show(bool on) {
  if (engine::SceneObject* face = onFace.get()) face->setActive(on);
  if (engine::SceneObject* face = offFace.get()) face->setActive(!on);
}
