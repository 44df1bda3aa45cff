/*
 * Turns this frame's key and button presses into calls on the neighbouring GPC or the scene's
 * DrivingButtons, with the active HUD and pause panels deciding which presses count.
 */
#include "race/RaceKeys.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DrivingButtons.h"
#include "race/GPC.h"

void RaceKeys::onUpdate() {
  const input::Input* in = &engine().service<input::Input>();
  GPC* gpc = gpc_.on(object());
  if (!gpc || gpc->AllPanels.size() <= GPC::kHud) return;
  const input::DrivingInput keys = in->driving();
  engine::SceneObject* hud = gpc->AllPanels[GPC::kHud];
  engine::SceneObject* pausePanel = gpc->AllPanels[GPC::kPausePanel];
  const bool racing = hud && hud->activeSelf();
  const bool paused = pausePanel && pausePanel->activeSelf();

  if (keys.pausePressed || in->keyPressed(SDL_SCANCODE_AC_BACK)) {
    // The pause panel is tested first, so with both panels active the press resumes.
    if (paused)
      gpc->Resume();
    else if (racing)
      gpc->Pause();
  }
  // Reset and camera need an active HUD, as it stood before the pause branch above ran.
  if (!racing) return;
  if (keys.resetPressed) gpc->Reset();
  if (keys.cameraPressed)
    if (auto* controls = engine().findComponent<vehicle::DrivingButtons>()) controls->changeCamera();
}
