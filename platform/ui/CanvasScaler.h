#pragma once
// How a canvas designed for a reference resolution fits any window. UI sizes
// are written in reference units; the scale turns them into screen pixels.
// It blends the width ratio and the height ratio geometrically:
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match)
// match 0 keeps the reference width across the screen, 1 the reference
// height, 0.5 (the default) splits the difference, so on a wide phone the
// canvas grows a little wider and a little shorter than the reference rather
// than losing its edges. Anchored elements follow the edges either way.
#include <glm/glm.hpp>

namespace ui {

class CanvasScaler {
 public:
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;
  static constexpr float kDefaultMatch = 0.5f;

  CanvasScaler() = default;
  // A non-positive reference axis falls back to the default; match is clamped to 0..1.
  CanvasScaler(glm::vec2 reference, float match);

  glm::vec2 reference() const { return reference_; }
  float match() const { return match_; }

  // Screen pixels per reference unit; 1 for a screen with no area (a minimised window).
  float scaleFor(glm::vec2 screen) const;
  // The canvas's size in reference units.
  glm::vec2 canvasSize(glm::vec2 screen) const { return screen / scaleFor(screen); }

 private:
  glm::vec2 reference_{kReferenceWidth, kReferenceHeight};
  float match_ = kDefaultMatch;
};

}  // namespace ui
