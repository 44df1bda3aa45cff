/*
 * Limits a group's alpha, testing for NaN first because clamp would pass it through.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace ui {

void CanvasGroup::setAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 1.f : std::clamp(alpha, 0.f, 1.f); }

}  // namespace ui
