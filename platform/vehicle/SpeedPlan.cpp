/*
 * Plans speeds in two stages. The first gives each waypoint the lowest of its own, curve and drop
 * limits, capped at the top speed. The second walks backwards and lowers speeds that leave too
 * little braking distance, so it needs the first one finished.
 */
#include "platform/vehicle/SpeedPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicle {
namespace {

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

float SpeedPlan::turnRadius(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec2 ab = flat(b) - flat(a);
  const glm::vec2 bc = flat(c) - flat(b);
  const glm::vec2 ac = flat(c) - flat(a);
  const float twiceArea = std::abs(ab.x * bc.y - ab.y * bc.x);
  if (twiceArea < 1e-6f) return std::numeric_limits<float>::infinity();
  // Product of the sides over four times the area: sides 3, 4, 5 give 60 / 24 = 2.5.
  return glm::length(ab) * glm::length(bc) * glm::length(ac) / (2.f * twiceArea);
}

std::vector<float> SpeedPlan::plan(const std::vector<Waypoint>& waypoints, bool loops, const SpeedPlanLimits& limits) {
  const size_t count = waypoints.size();
  std::vector<float> speeds(count, limits.topSpeed);
  if (count == 0) return speeds;
  const auto point = [&](long i) -> const glm::vec3& {
    const long n = static_cast<long>(count);
    // The remainder of -1 is negative in C++, so n is added: with 4 points, -1 becomes 3.
    if (loops) return waypoints[static_cast<size_t>(((i % n) + n) % n)].position;
    // Clamping repeats an end point, which makes the area zero and the radius infinite: no curve
    // limit at the ends.
    return waypoints[static_cast<size_t>(std::clamp(i, 0L, n - 1))].position;
  };

  for (size_t i = 0; i < count; ++i) {
    const long at = static_cast<long>(i);
    float speed = std::min(speeds[i], waypoints[i].speedLimit);
    const float radius = turnRadius(point(at - 1), point(at), point(at + 1));
    if (std::isfinite(radius)) speed = std::min(speed, std::sqrt(limits.lateralAccel * radius));
    if (loops || i + 1 < count) {
      const glm::vec3& here = point(at);
      const glm::vec3& ahead = point(at + 1);
      const float drop = here.y - ahead.y;
      const float run = glm::length(flat(ahead) - flat(here));
      if (drop >= limits.dropHeight && drop > limits.dropSlope * run) speed = std::min(speed, limits.dropSpeed);
    }
    speeds[i] = speed;
  }

  // Walk backwards so every point leaves room to brake for the ones after it;
  // a loop needs a second lap to carry the limits across its seam.
  const size_t passes = loops ? 2 : 1;
  for (size_t pass = 0; pass < passes; ++pass) {
    // An open path starts at the last point but one, as nothing follows the last; a single point
    // skips the loop.
    for (long i = static_cast<long>(count) - (loops ? 1 : 2); i >= 0; --i) {
      const size_t here = static_cast<size_t>(i);
      const size_t ahead = (here + 1) % count;
      const float gap = glm::distance(waypoints[here].position, waypoints[ahead].position);
      // From v² = u² + 2as: 14 m/s ahead, 5 m away, braking 7 allows sqrt(196 + 70), about 16.3
      // m/s here.
      speeds[here] = std::min(speeds[here], std::sqrt(speeds[ahead] * speeds[ahead] + 2.f * limits.braking * gap));
    }
  }
  return speeds;
}

}  // namespace vehicle
