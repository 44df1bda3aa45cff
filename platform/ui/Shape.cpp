/*
 * Builder calls that collect the pieces of a figure; a piece with too few points is dropped
 * silently, and the chain goes on either way.
 */
#include "platform/ui/Shape.h"

#include <utility>

namespace ui {

Shape& Shape::polygon(std::vector<glm::vec2> corners) {
  glm::vec2 sum(0.f);
  for (const glm::vec2& c : corners) sum += c;
  // An empty list would divide by zero here; the call below then drops it.
  const glm::vec2 centre = corners.empty() ? glm::vec2(0.5f) : sum / static_cast<float>(corners.size());
  return polygon(std::move(corners), centre);
}

Shape& Shape::polygon(std::vector<glm::vec2> corners, glm::vec2 centre) {
  if (corners.size() >= 3) outlines_.push_back({std::move(corners), centre});
  return *this;
}

Shape& Shape::stroke(std::vector<glm::vec2> points, float width, bool closed) {
  if (points.size() >= 2 && width > 0.f) strokes_.push_back({std::move(points), width, closed});
  return *this;
}

}  // namespace ui
