#pragma once
// The points of a path filed by square cells of the ground, so that the point
// nearest to a position is found in the cells round it rather than by
// measuring every point of a long track. The answer is the one a search of
// every point gives: the nearest, the first of equally near ones.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/Waypoint.h"

namespace vehicle {

class WaypointGrid {
 public:
  // Files the points afresh; the grid keeps no copy of them.
  void build(const std::vector<Waypoint>& points);
  // The index of the point nearest to `position` among the points it was
  // built from; nothing for a position that is not finite or an empty path.
  std::optional<size_t> nearest(const std::vector<Waypoint>& points, const glm::vec3& position) const;

 private:
  // The cell a position falls in, on the grid or off it.
  glm::ivec2 cellOf(const glm::vec3& position) const;

  float cell_ = 1.f;     // metres along a side
  glm::vec2 origin_{0.f};  // the corner of cell (0, 0), in x and z
  glm::ivec2 cells_{0};    // across x and z
  // The points by cell: those of cell c are order_[starts_[c] .. starts_[c + 1]),
  // in their order along the path.
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> order_;
};

}  // namespace vehicle
