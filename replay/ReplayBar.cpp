/*
 * Mirrors the ReplayControl service onto the race's screen and turns button presses and keys into
 * requests to it. The bar keeps no replay state of its own, so each handler asks the service
 * afresh. Keys are read in onUpdate and the widgets written in onLateUpdate, so a pause or speed
 * key shows in the same frame.
 */
#include "replay/ReplayBar.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/RaceTime.h"

namespace replay {

// The service still reports running after the last frame, so atEnd() is what makes the buttons and
// keys go dead and the bar hide then, while the driving controls stay away.
bool ReplayBar::replaying() {
  const ReplayControl& control = engine().service<ReplayControl>();
  return control.running() && !control.atEnd();
}

void ReplayBar::PlayPause() {
  if (replaying()) engine().service<ReplayControl>().togglePlaying();
}

// The range is checked on the int first: cast to size_t, -1 would become a huge index.
void ReplayBar::Speed(int index) {
  if (!replaying() || index < 0 || index >= static_cast<int>(ReplayControl::kSpeeds.size())) return;
  engine().service<ReplayControl>().setSpeed(ReplayControl::kSpeeds[static_cast<size_t>(index)]);
}

void ReplayBar::Exit() {
  if (replaying()) engine().service<ReplayControl>().skipToEnd();
}

void ReplayBar::onUpdate() {
  if (replaying()) readKeys();
}

// After the replay player has reported this frame's progress.
void ReplayBar::onLateUpdate() {
  const ReplayControl& control = engine().service<ReplayControl>();
  const bool on = replaying();
  if (engine::SceneObject* bar = shown.get()) bar->setActive(on);
  if (!control.running()) return;
  // The race switches some controls on as it goes (the nitro button after
  // the start), so they are put away every frame, not once.
  for (const auto& put : drivingControls)
    if (engine::SceneObject* away = put.get()) away->setActive(false);
  if (on) show(control);
}

void ReplayBar::readKeys() {
  const input::Input& in = engine().service<input::Input>();
  ReplayControl& control = engine().service<ReplayControl>();
  if (in.keyPressed(SDL_SCANCODE_SPACE)) control.togglePlaying();
  if (in.keyPressed(SDL_SCANCODE_LEFTBRACKET)) control.slower();
  if (in.keyPressed(SDL_SCANCODE_RIGHTBRACKET)) control.faster();
  if (in.keyPressed(SDL_SCANCODE_ESCAPE) || in.keyPressed(SDL_SCANCODE_AC_BACK)) control.skipToEnd();
}

void ReplayBar::show(const ReplayControl& control) {
  if (ui::Text* text = time.get())
    text->setText(race_time::format(control.raceSeconds()) + " / " + race_time::format(control.totalSeconds()));
  // A total of zero gives an empty bar instead of a division by zero; 11.4 of 45.6 seconds fills a
  // quarter.
  if (ui::Image* bar = progress.get())
    bar->setFillAmount(control.totalSeconds() > 0.f ? control.raceSeconds() / control.totalSeconds() : 0.f);
  if (engine::SceneObject* face = pauseFace.get()) face->setActive(control.playing());
  if (engine::SceneObject* face = playFace.get()) face->setActive(!control.playing());
  // Comparing floats exactly works because speed() holds a value copied from kSpeeds, or the 1.f
  // it starts with, which is in the table.
  for (size_t i = 0; i < speedButtons.size(); ++i)
    if (ui::Image* button = speedButtons[i].get())
      button->setColor(ReplayControl::kSpeeds[i] == control.speed() ? currentSpeedColour : otherSpeedColour);
}

}  // namespace replay
