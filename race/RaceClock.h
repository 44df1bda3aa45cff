#pragma once
// The race time on the HUD: the game time the HUD is shown for, from the
// green light on, so a pause stops it. It sits on the HUD's object, which the
// race switches on only while the player drives, and writes its readout each
// frame; whenever the HUD goes (the finish, a lost race, a pause) the time
// reached so far goes to the panels' readouts as well. The HUD's first
// showing, the moment before the countdown, is not racing and does not count.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace ui {
class Text;
}

namespace race {

class RaceClock : public engine::Component {
 public:
  engine::Weak<ui::Text> readout;
  std::vector<engine::Weak<ui::Text>> panelReadouts;

  float seconds() const { return seconds_; }

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void write();

  float seconds_ = 0.f;
  int showings_ = 0;
  // What the readout was last given, and the tenths it shows: it changes ten
  // times a second, and most frames would write it again as it is.
  std::string written_;
  long writtenTenths_ = -1;
};

}  // namespace race
