/*
 * Holds a path as points with their running distances and answers which point lies nearest a
 * position and what lies at a given distance. Setting the points rebuilds the grid first, then,
 * through setLoops, the distances and total length, so all of them describe the same points.
 * Whole-path searches go to the grid; windowed ones scan the points around an index. An index
 * found that way can be handed to progressNear, which measures along the segments on either side
 * of it.
 */
#include "platform/vehicle/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicle {

void WaypointPath::setWaypoints(std::vector<Waypoint> waypoints) {
  waypoints_ = std::move(waypoints);
  grid_.build(waypoints_);
  setLoops(loops_);
}

void WaypointPath::setLoops(bool loops) {
  loops_ = loops;
  distances_.assign(waypoints_.size(), 0.f);
  for (size_t i = 1; i < waypoints_.size(); ++i)
    distances_[i] = distances_[i - 1] + glm::distance(waypoints_[i - 1].position, waypoints_[i].position);
  length_ = distances_.empty() ? 0.f : distances_.back();
  // The closing segment counts in length_ but has no entry in distances_: a square with 10 m sides
  // has distances 0, 10, 20, 30 and length 40, or 30 when open.
  if (loops_ && waypoints_.size() > 1)
    length_ += glm::distance(waypoints_.back().position, waypoints_.front().position);
}

size_t WaypointPath::next(size_t index) const {
  if (index + 1 < waypoints_.size()) return index + 1;
  return loops_ ? 0 : index;
}

size_t WaypointPath::previous(size_t index) const {
  if (index > 0) return index - 1;
  return loops_ && !waypoints_.empty() ? waypoints_.size() - 1 : 0;
}

size_t WaypointPath::nearest(const glm::vec3& position, size_t around, size_t window) const {
  const long count = static_cast<long>(waypoints_.size());
  if (count == 0) return 0;
  // A window that would reach every point becomes a whole search, so the wrapped runs below cannot
  // overlap: 10 points with window 5 give 11 >= 10.
  const bool everywhere = window == 0 || 2 * static_cast<long>(window) + 1 >= count;
  // The grid gives nothing for a position that is not finite. The scan below then finds no
  // distance under infinity, and the clamped `around` comes back.
  if (everywhere)
    if (const std::optional<size_t> found = grid_.nearest(waypoints_, position)) return *found;
  const long centre = std::min(static_cast<long>(around), count - 1);
  const long first = everywhere ? 0 : centre - static_cast<long>(window);
  const long last = everywhere ? count - 1 : centre + static_cast<long>(window);
  size_t best = static_cast<size_t>(centre);
  float bestDistance = std::numeric_limits<float>::infinity();
  const auto search = [&](long from, long to) {
    for (long index = from; index <= to; ++index) {
      const float d = glm::distance(position, waypoints_[static_cast<size_t>(index)].position);
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<size_t>(index);
      }
    }
  };
  // In window order, in at most three runs of the points (a window narrower
  // than the path reaches at most one lap either way): the part before the
  // first point, wrapped to the end of a loop, then the points on the path,
  // then the part past the last, wrapped to the start.
  if (loops_) search(std::max(first, -count) + count, std::min(last, -1L) + count);
  // For a loop of 10 points, around 1 and window 2, the runs are 9..9, 0..3 and an empty one.
  search(std::max(first, 0L), std::min(last, count - 1));
  if (loops_) search(std::max(first, count) - count, std::min(last, 2 * count - 1) - count);
  return best;
}

glm::vec3 WaypointPath::pointAt(float distance) const {
  if (waypoints_.empty()) return glm::vec3(0.f);
  if (waypoints_.size() == 1 || length_ <= 0.f) return waypoints_.front().position;
  if (loops_) {
    distance = std::fmod(distance, length_);
    // fmod keeps the sign, so -5 on a 40 m loop becomes 35.
    if (distance < 0.f) distance += length_;
  } else {
    distance = std::clamp(distance, 0.f, length_);
  }
  const size_t a = segmentAt(distance);
  const size_t b = next(a);
  const float start = distances_[a];
  // b is 0 on a loop's closing segment, where distances_[0] would give a negative span; length_ is
  // its true end.
  const float span = (b == 0 ? length_ : distances_[b]) - start;
  if (b == a || span <= 0.f) return waypoints_[a].position;
  return glm::mix(waypoints_[a].position, waypoints_[b].position, (distance - start) / span);
}

size_t WaypointPath::segmentAt(float distance) const {
  // The last waypoint whose distance lies at or before the given one.
  const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
  // A distance exactly on a waypoint starts that waypoint's segment: with 0, 10, 20, a distance of
  // 10 gives 1.
  return static_cast<size_t>(std::max<long>(0, (after - distances_.begin()) - 1));
}

WaypointPath::SegmentHit WaypointPath::closestOnSegment(const glm::vec3& position, size_t a, size_t b) const {
  const glm::vec3 from = waypoints_[a].position;
  const glm::vec3 along = waypoints_[b].position - from;
  const float span = glm::length(along);
  const float t = span > 0.f ? std::clamp(glm::dot(position - from, along) / (span * span), 0.f, 1.f) : 0.f;
  return {distances_[a] + t * span, glm::distance(position, from + t * along)};
}

float WaypointPath::progressNear(const glm::vec3& position, size_t around) const {
  if (waypoints_.empty()) return 0.f;
  around = std::min(around, waypoints_.size() - 1);
  // Starting from the waypoint itself with a strict comparison below lets it win ties: a position
  // on waypoint 0 of a loop reads 0, not length_.
  SegmentHit best{distances_[around], glm::distance(position, waypoints_[around].position)};
  for (const auto& [a, b] : {std::pair{previous(around), around}, std::pair{around, next(around)}}) {
    if (a == b) continue;
    const SegmentHit hit = closestOnSegment(position, a, b);
    if (hit.gap < best.gap) best = hit;
  }
  return best.progress;
}

void WaypointPath::onStart() {
  if (startHook) startHook(*this);
}

}  // namespace vehicle
