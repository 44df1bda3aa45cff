#pragma once
// The full-screen button's icon: corners pointing out while the map is in its
// corner, pointing in while it fills the screen, so the button says what it
// will do. It sits on the icon's image and follows the map each frame.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Shape.h"

namespace ui {
class Image;
}

namespace minimap {

class MiniMap;

class FullScreenIcon : public engine::Component {
 public:
  engine::Weak<MiniMap> map;
  std::shared_ptr<const ui::Shape> toFullScreen;
  std::shared_ptr<const ui::Shape> back;

 protected:
  void onLateUpdate() override;

 private:
  engine::Neighbour<ui::Image> image_;
};

}  // namespace minimap
