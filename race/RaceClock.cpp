#include "race/RaceClock.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "state/RaceTime.h"

namespace race {

void RaceClock::onEnable() { ++showings_; }

void RaceClock::onUpdate() {
  if (showings_ < 2) return;
  seconds_ += engine().time().deltaTime();
  write();
}

void RaceClock::onDisable() {
  const std::string shown = race_time::format(seconds_);
  for (const auto& text : panelReadouts)
    if (ui::Text* panel = text.get()) panel->setText("Time " + shown);
}

void RaceClock::write() {
  if (ui::Text* text = readout.get()) text->setText(race_time::format(seconds_));
}

}  // namespace race
