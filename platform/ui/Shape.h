#pragma once
// A flat figure an image fills instead of its rectangle: an icon drawn from
// outlines and strokes rather than typed as a character, so it looks the
// same on every screen and needs no glyph in the font.
//
// Coordinates are in the unit square (0,0 top-left, 1,1 bottom-right, y
// down), which is fitted into the largest square centred in the image. An
// outline is a simple polygon filled as a fan about its centre, so every
// corner must be in sight of the centre (true of convex shapes and stars;
// give the centre for others). A stroke is a line of the given width through
// its points, open or closed. Pieces that overlap draw twice: with a
// translucent colour the overlap shows darker, so icons meant to be see-
// through are made of pieces that do not overlap.
#include <vector>

#include <glm/glm.hpp>

namespace ui {

class Shape {
 public:
  struct Outline {
    std::vector<glm::vec2> corners;
    glm::vec2 centre{0.5f};
  };
  struct Stroke {
    std::vector<glm::vec2> points;
    float width = 0.1f;
    bool closed = false;
  };

  // A polygon filled about the average of its corners.
  Shape& polygon(std::vector<glm::vec2> corners);
  Shape& polygon(std::vector<glm::vec2> corners, glm::vec2 centre);
  // At least two points; a closed stroke joins the last point to the first.
  Shape& stroke(std::vector<glm::vec2> points, float width, bool closed = false);

  const std::vector<Outline>& outlines() const { return outlines_; }
  const std::vector<Stroke>& strokes() const { return strokes_; }
  bool empty() const { return outlines_.empty() && strokes_.empty(); }

 private:
  std::vector<Outline> outlines_;
  std::vector<Stroke> strokes_;
};

}  // namespace ui
