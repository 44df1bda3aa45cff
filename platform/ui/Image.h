#pragma once
// A filled rectangle: a flat colour, optionally with rounded corners, or a
// texture the render layer made (such as the mini-map's render target), cut
// to a fill amount for gauges. Given a shape, it fills that instead (an
// icon, see Shape.h and Icons.h), in its colour; corners, fill and texture
// then do not apply.
#include <cstdint>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Describable.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Shape.h"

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

  // Null: the whole rectangle.
  const std::shared_ptr<const Shape>& shape() const { return shape_; }
  void setShape(std::shared_ptr<const Shape> shape) { shape_ = std::move(shape); }

  // Only filled images report their fill.
  void describe(nlohmann::json& entry) const override;

 private:
  float cornerRadius_ = 0.f;
  FillMethod fillMethod_ = FillMethod::Whole;
  float fillAmount_ = 1.f;
  uint32_t texture_ = 0;
  std::shared_ptr<const Shape> shape_;
};

}  // namespace ui
