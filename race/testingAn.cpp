/*
 * Enabling the object starts a coroutine that shows each digit, waits, and ends in OnEnding, which
 * undoes what onEnable set.
 */
#include "race/testingAn.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

void testingAn::onEnable() {
  engine().time().setTimeScale(kCountdownTimeScale);
  if (ControlsCanvas) ControlsCanvas->setActive(false);
  startRoutine(animate());
}

void testingAn::show(const char* text, audio::AudioSource* sound) {
  if (Digits) Digits->setText(text);
  if (sound) sound->play();
}

engine::Routine testingAn::animate() {
  for (const char* digit : {"3", "2", "1"}) {
    show(digit, Beep.get());
    // The wait is on real time: at a time scale of 0.001, 0.8 scaled seconds would last 800 real
    // ones.
    co_await engine::WaitReal{kDigitSeconds};
  }
  show("GO", GoBeep.get());
  co_await engine::WaitReal{kGoSeconds};
  OnEnding();
}

void testingAn::OnEnding() {
  engine().time().setTimeScale(1.f);
  if (ControlsCanvas) ControlsCanvas->setActive(true);
  object().setActive(false);
}
