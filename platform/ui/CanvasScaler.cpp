/*
 * Works out a canvas's scale from the logarithms of its width and height ratios, after replacing
 * unusable settings.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace ui {

CanvasScaler::CanvasScaler(glm::vec2 reference, float match)
    : reference_(reference.x > 0.f ? reference.x : kReferenceWidth, reference.y > 0.f ? reference.y : kReferenceHeight),
      match_(std::isfinite(match) ? std::clamp(match, 0.f, 1.f) : kDefaultMatch) {}

float CanvasScaler::scaleFor(glm::vec2 screen) const {
  if (!(screen.x > 0.f && screen.y > 0.f)) return 1.f;
  // For 2560x720 against 1280x720 at match 0.5 the logs are 1 and 0, giving 2^0.5, about 1.41.
  const float byWidth = std::log2(screen.x / reference_.x);
  const float byHeight = std::log2(screen.y / reference_.y);
  return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

}  // namespace ui
