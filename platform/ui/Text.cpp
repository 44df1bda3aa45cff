/*
 * Setters that store how a text looks, limiting the numbers on the way in.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Text::setFontSize(float size) {
  // Without this, std::max would return its first argument for NaN and shrink the text to the
  // minimum.
  if (std::isnan(size)) return;
  style_.size = std::max(kMinFontSize, size);
}

void Text::setAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  style_.horizontal = horizontal;
  style_.vertical = vertical;
}

void Text::setOutline(const glm::vec4& color, float width) {
  outlineColor_ = color;
  // An infinite or NaN width turns the outline off.
  outlineWidth_ = std::isfinite(width) ? std::max(0.f, width) : 0.f;
}

}  // namespace ui
