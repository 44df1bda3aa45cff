/*
 * Adds up game time from the second showing on, and copies the total to the panels whenever it is
 * disabled.
 */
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
  ui::Text* text = readout.get();
  if (!text) return;
  const long tenths = race_time::tenths(seconds_);
  // The text itself is compared too, so a readout that was changed elsewhere or replaced is
  // written again even within the same tenth.
  if (tenths == writtenTenths_ && text->text() == written_) return;
  written_ = race_time::format(seconds_);
  writtenTenths_ = tenths;
  text->setText(written_);
}

}  // namespace race
