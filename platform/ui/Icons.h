#pragma once
// The game's drawn icons, as shapes for an image to fill:
//   image.setShape(ui::icons::star());
// Each is made afresh; keep the pointer to share one between images.
#include <memory>

#include "platform/ui/Shape.h"

namespace ui::icons {

enum class Direction { Left, Right, Up, Down };

// A five-pointed star, point up; `innerRatio` is the inner corners' distance
// from the centre over the points'.
std::shared_ptr<const Shape> star(float innerRatio = 0.45f);
// The unlimited sign, a figure of eight on its side.
std::shared_ptr<const Shape> unlimited();
// An arrow with a shaft, and a plain solid triangle, pointing that way.
std::shared_ptr<const Shape> arrow(Direction direction);
std::shared_ptr<const Shape> triangle(Direction direction);
// Two upright bars.
std::shared_ptr<const Shape> pause();
std::shared_ptr<const Shape> plus();
std::shared_ptr<const Shape> minus();
// A magnifying glass with a plus or a minus in its lens.
std::shared_ptr<const Shape> zoomIn();
std::shared_ptr<const Shape> zoomOut();
// Four corners pointing out (to full screen) or in (back from it).
std::shared_ptr<const Shape> fullScreen();
std::shared_ptr<const Shape> leaveFullScreen();

}  // namespace ui::icons
