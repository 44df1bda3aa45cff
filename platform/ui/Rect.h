#pragma once
// An axis-aligned rectangle on screen: origin top-left, y down.
#include <glm/glm.hpp>

namespace ui {

struct Rect {
  glm::vec2 min{0.f};
  glm::vec2 size{0.f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 centre() const { return min + size * 0.5f; }
  // Half-open, so two rectangles that share an edge never both hold a point on it.
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  Rect scaled(float factor) const { return {min * factor, size * factor}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace ui
