/*
 * Cleans the corner radius and fill amount as they are set.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Image::setCornerRadius(float radius) { cornerRadius_ = std::isfinite(radius) ? std::max(0.f, radius) : 0.f; }

// NaN needs its own test, since clamp would let it through.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void Image::describe(nlohmann::json& entry) const {
  if (fillMethod_ != FillMethod::Whole) entry["fill"] = fillAmount_;
}

}  // namespace ui
