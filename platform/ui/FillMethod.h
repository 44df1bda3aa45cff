#pragma once
// How much of an image shows for its fill amount (0..1).

namespace ui {

enum class FillMethod {
  Whole,       // the amount is ignored
  Horizontal,  // from the left edge: the part with x < left + amount * width
  Radial,      // clockwise from twelve o'clock about the centre: the angle up to amount * 360 degrees
};

}  // namespace ui
