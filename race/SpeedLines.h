#pragma once
// Speed lines over the view while a boost runs: thin streaks rushing in from
// the edges of the screen, drawn anew every other frame so they seem to fly
// past. It sits on an image over the view (a square as wide as the screen,
// centred, so the streaks reach every edge) and fills it with the streaks
// when a frame is drawn.
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"

namespace ui {
class Image;
}

namespace race {

class SpeedLines : public engine::Component {
 public:
  static constexpr int kStreaks = 26;

 protected:
  void onUpdate() override;
  void onPrepareDraw() override;

 private:
  engine::Neighbour<ui::Image> image_;
};

}  // namespace race
