#pragma once
// Shows the on-screen driving controls while the player uses touch (or the
// mouse) and puts them away once the player drives with the keyboard or a
// game controller: the device used last decides. They are hidden through
// their canvas groups, so every control stays on and keeps its state (the
// nitro button still reads as held through a keyboard boost). Until either
// is used the controls show.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace ui {
class CanvasGroup;
}

namespace race {

class TouchControlsSwitch : public engine::Component {
 public:
  std::vector<engine::Weak<ui::CanvasGroup>> controls;

  bool touchShown() const { return touch_; }

 protected:
  void onUpdate() override;

 private:
  bool touch_ = true;
};

}  // namespace race
