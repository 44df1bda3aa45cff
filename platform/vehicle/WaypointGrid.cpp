#include "platform/vehicle/WaypointGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicle {
namespace {

// Cells at least this wide (metres): the points lie some 8 m apart.
constexpr float kSmallestCell = 16.f;
// A long track spread over a wide area gets wider cells, so the grid holds
// at most this many cells per point.
constexpr float kCellsPerPoint = 4.f;

}  // namespace

void WaypointGrid::build(const std::vector<Waypoint>& points) {
  starts_.clear();
  order_.clear();
  cells_ = glm::ivec2(0);
  if (points.empty()) return;
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Waypoint& p : points) {
    low = glm::min(low, glm::vec2(p.position.x, p.position.z));
    high = glm::max(high, glm::vec2(p.position.x, p.position.z));
  }
  const glm::vec2 extent = high - low;
  const float area = std::max(extent.x, kSmallestCell) * std::max(extent.y, kSmallestCell);
  cell_ = std::max(kSmallestCell, std::sqrt(area / (kCellsPerPoint * static_cast<float>(points.size()))));
  origin_ = low;
  cells_ = glm::ivec2(extent / cell_) + 1;

  std::vector<uint32_t> cellOfPoint(points.size());
  starts_.assign(static_cast<size_t>(cells_.x) * cells_.y + 1, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::ivec2 c = glm::clamp(cellOf(points[i].position), glm::ivec2(0), cells_ - 1);
    cellOfPoint[i] = static_cast<uint32_t>(c.y * cells_.x + c.x);
    ++starts_[cellOfPoint[i] + 1];
  }
  for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  order_.resize(points.size());
  std::vector<uint32_t> filled(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < points.size(); ++i) order_[filled[cellOfPoint[i]]++] = static_cast<uint32_t>(i);
}

glm::ivec2 WaypointGrid::cellOf(const glm::vec3& position) const {
  // Clamped far beyond the grid, where any cell off it is as good as another.
  const glm::vec2 at = (glm::vec2(position.x, position.z) - origin_) / cell_;
  const glm::vec2 bound(static_cast<float>(std::max(cells_.x, cells_.y)) * 4.f + 8.f);
  return glm::ivec2(glm::floor(glm::clamp(at, -bound, bound)));
}

std::optional<size_t> WaypointGrid::nearest(const std::vector<Waypoint>& points, const glm::vec3& position) const {
  if (order_.empty() || !std::isfinite(position.x + position.y + position.z)) return std::nullopt;
  const glm::ivec2 centre = cellOf(position);
  size_t best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  auto visit = [&](int x, int z) {
    const size_t c = static_cast<size_t>(z) * cells_.x + x;
    for (uint32_t k = starts_[c]; k < starts_[c + 1]; ++k) {
      const size_t i = order_[k];
      const float d = glm::distance(position, points[i].position);
      if (d < bestDistance || (d == bestDistance && i < best)) {
        bestDistance = d;
        best = i;
      }
    }
  };
  // The cells of ring r round the position's that lie on the grid: its
  // bottom and top rows, then the columns at its sides between them.
  auto ring = [&](int r) {
    const int left = std::max(centre.x - r, 0), right = std::min(centre.x + r, cells_.x - 1);
    const int below = std::max(centre.y - r + 1, 0), above = std::min(centre.y + r - 1, cells_.y - 1);
    for (int z : {centre.y - r, centre.y + r}) {
      if (z >= 0 && z < cells_.y)
        for (int x = left; x <= right; ++x) visit(x, z);
      if (r == 0) return;
    }
    for (int x : {centre.x - r, centre.x + r})
      if (x >= 0 && x < cells_.x)
        for (int z = below; z <= above; ++z) visit(x, z);
  };
  // From the first ring that reaches the grid to the last, which covers it.
  // A point in ring r + 1 or beyond lies at least r cells away across the
  // ground, and at least as far as the edge of the rings searched from the
  // position, so once the best is nearer than either (with a little to spare
  // for rounding) no later ring can beat it. The edge often settles it after
  // the position's own cell.
  const glm::ivec2 off = glm::max(glm::max(-centre, centre - (cells_ - 1)), glm::ivec2(0));
  const glm::ivec2 reach = glm::max(centre, cells_ - 1 - centre);
  const glm::vec2 at(position.x, position.z);
  const float spare = 0.01f * cell_;
  for (int r = std::max(off.x, off.y); r <= std::max(reach.x, reach.y); ++r) {
    ring(r);
    if (bestDistance < (static_cast<float>(r) - 0.01f) * cell_) break;
    const glm::vec2 low = origin_ + glm::vec2(centre - r) * cell_;
    const glm::vec2 high = origin_ + glm::vec2(centre + r + 1) * cell_;
    const glm::vec2 edge = glm::min(at - low, high - at);
    if (bestDistance < std::min(edge.x, edge.y) - spare) break;
  }
  return best;
}

}  // namespace vehicle
