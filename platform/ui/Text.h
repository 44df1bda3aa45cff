#pragma once
// A text in its rectangle: UTF-8, '\n' breaks lines, long lines wrap to the
// width. An outline in a second colour keeps it readable over the 3D view.
#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Describable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextStyle.h"

namespace ui {

class Text : public Graphic, public engine::Describable {
 public:
  static constexpr float kMinFontSize = 1.f;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  const TextStyle& style() const { return style_; }
  // Em size in reference units, at least kMinFontSize; a value that is not a number is ignored.
  void setFontSize(float size);
  void setAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
  void setWrap(bool wrap) { style_.wrap = wrap; }

  const glm::vec4& outlineColor() const { return outlineColor_; }
  // Reference units; 0 (the default) draws no outline.
  float outlineWidth() const { return outlineWidth_; }
  void setOutline(const glm::vec4& color, float width);

  void describe(nlohmann::json& entry) const override { entry["text"] = text_; }

 private:
  std::string text_;
  TextStyle style_;
  glm::vec4 outlineColor_{0.f, 0.f, 0.f, 1.f};
  float outlineWidth_ = 0.f;
};

}  // namespace ui
