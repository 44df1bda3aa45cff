#pragma once
// A filled rectangle: a flat colour, optionally with rounded corners, or a
// texture the render layer made (such as the mini-map's render target), cut
// to a fill amount for gauges.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/Describable.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/Graphic.h"

namespace ui {

class Image : public Graphic, public engine::Describable {
 public:
  // Reference units; never negative.
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius);

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number empties the image.
  void setFillAmount(float amount);

  // The render layer's id of the texture to show; 0 (none) draws the colour alone.
  uint32_t texture() const { return texture_; }
  void setTexture(uint32_t id) { texture_ = id; }

  // Only filled images report their fill.
  void describe(nlohmann::json& entry) const override;

 private:
  float cornerRadius_ = 0.f;
  FillMethod fillMethod_ = FillMethod::Whole;
  float fillAmount_ = 1.f;
  uint32_t texture_ = 0;
};

}  // namespace ui
