#pragma once
// How a surface looks. Renderers hold materials by shared reference, so a
// colour set on one material shows on every renderer that uses it from the
// next frame on, batched or not.
//
// A surface is lit by the sun and fogged, and may carry a pattern the shader
// works out from the world position (asphalt's grain and wear, concrete's
// mottle), so big surfaces look made of something without a texture to store. A glowing one
// shows its colour as it is, lit or not (lamps, pickups, flames); a see-
// through one is blended over what is behind it by its alpha, after
// everything solid, and casts no shadow (smoke, a soft shadow, skid marks).
// A surface made of thin strips (painted lines) can say how narrow they are,
// so a view that would see them thinner than a fraction of a pixel leaves
// them out rather than sprinkle stray pixels (maps keep them).
#include <string>
#include <utility>

#include <glm/glm.hpp>

namespace render {

enum class SurfacePattern { None, Asphalt, Concrete };

class Material {
 public:
  explicit Material(const glm::vec4& color = glm::vec4(1.f), std::string name = {})
      : color_(color), name_(std::move(name)) {}

  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  const std::string& name() const { return name_; }

  SurfacePattern pattern() const { return pattern_; }
  void setPattern(SurfacePattern pattern) { pattern_ = pattern; }
  bool glows() const { return glows_; }
  void setGlows(bool glows) { glows_ = glows; }
  bool seeThrough() const { return seeThrough_; }
  void setSeeThrough(bool seeThrough) { seeThrough_ = seeThrough; }
  // Metres across its narrowest strip; 0: none, it shows at any distance.
  float narrowest() const { return narrowest_; }
  void setNarrowest(float metres) { narrowest_ = metres; }

 private:
  glm::vec4 color_;
  std::string name_;
  SurfacePattern pattern_ = SurfacePattern::None;
  bool glows_ = false;
  bool seeThrough_ = false;
  float narrowest_ = 0.f;
};

}  // namespace render
