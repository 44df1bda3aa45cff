#pragma once
// How a surface looks. Renderers hold materials by shared reference, so a
// colour set on one material shows on every renderer that uses it from the
// next frame on, batched or not. Surfaces are opaque: alpha is not blended.
#include <string>
#include <utility>

#include <glm/glm.hpp>

namespace render {

class Material {
 public:
  explicit Material(const glm::vec4& color = glm::vec4(1.f), std::string name = {})
      : color_(color), name_(std::move(name)) {}

  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  const std::string& name() const { return name_; }

 private:
  glm::vec4 color_;
  std::string name_;
};

}  // namespace render
