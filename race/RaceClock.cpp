#include "race/RaceClock.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace race {

std::string RaceClock::format(float seconds) {
  const long tenths = std::lround(std::fmax(seconds, 0.f) * 10.f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

void RaceClock::onEnable() { ++showings_; }

void RaceClock::onUpdate() {
  if (showings_ < 2) return;
  seconds_ += engine().time().deltaTime();
  write();
}

void RaceClock::onDisable() {
  const std::string shown = format(seconds_);
  for (const auto& text : panelReadouts)
    if (ui::Text* panel = text.get()) panel->setText("Time " + shown);
}

void RaceClock::write() {
  if (ui::Text* text = readout.get()) text->setText(format(seconds_));
}

}  // namespace race
