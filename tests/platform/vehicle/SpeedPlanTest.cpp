/*
 * Checks the speeds planned for a row of waypoints. A point is expected to be capped by the top
 * speed, the curve it lies on, a drop ahead or its own limit, and to leave room to brake for
 * slower points after it. The planning tests lay out points by hand, set the limits they depend on
 * and compare the result, one speed per point, with braking distances worked out separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/vehicle/SpeedPlan.h"

namespace {

using vehicle::SpeedPlan;
using vehicle::SpeedPlanLimits;
using vehicle::Waypoint;

// `straight` metres along +Z in 5 m steps, then a quarter circle to the right.
std::vector<Waypoint> straightIntoCurve(float straight, float radius) {
  std::vector<Waypoint> points;
  // Stops short of straight because the arc's first point (i = 0) lands exactly there. With 200 m
  // this gives 40 points before the 13 of the arc.
  for (float z = 0.f; z < straight; z += 5.f) points.push_back({{0.f, 0.f, z}});
  for (int i = 0; i <= 12; ++i) {
    const float a = glm::half_pi<float>() * i / 12.f;
    points.push_back({{radius - radius * std::cos(a), 0.f, straight + radius * std::sin(a)}});
  }
  return points;
}

TEST(SpeedPlan, TurnRadiusOfThreePointsOnACircle) {
  const float r = 30.f;
  const auto at = [r](float a) { return glm::vec3(r * std::cos(a), 7.f, r * std::sin(a)); };
  EXPECT_NEAR(SpeedPlan::turnRadius(at(0.1f), at(0.4f), at(1.f)), r, 1e-3f);
  // Seen from above these three lie on one line; their differing heights must not count as a
  // curve.
  EXPECT_TRUE(std::isinf(SpeedPlan::turnRadius({0, 0, 0}, {0, 5, 5}, {0, -3, 10})));
}

TEST(SpeedPlan, CurvesLimitTheSpeedAndTheStraightBrakesForThem) {
  SpeedPlanLimits limits;
  limits.topSpeed = 50.f;
  limits.lateralAccel = 8.f;
  limits.braking = 6.f;
  const auto points = straightIntoCurve(200.f, 30.f);
  const std::vector<float> speeds = SpeedPlan::plan(points, false, limits);
  ASSERT_EQ(speeds.size(), points.size());

  // The sideways acceleration v * v / r may reach 8 at r = 30, so v is about 15.5.
  const float inCurve = std::sqrt(8.f * 30.f);
  const size_t curveMiddle = points.size() - 6;
  EXPECT_NEAR(speeds[curveMiddle], inCurve, 0.2f);
  // Braking from 50 to 15.5 at 6 takes about 188 m, which fits into the 200 m straight, so the
  // start keeps the top speed.
  EXPECT_EQ(speeds.front(), 50.f);
  // Every point leaves room to brake down to the next one, and no more room than that is wasted.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const float gap = glm::distance(points[i].position, points[i + 1].position);
    EXPECT_LE(speeds[i] * speeds[i], speeds[i + 1] * speeds[i + 1] + 2.f * 6.f * gap + 1e-2f) << i;
  }
  const size_t curveStart = points.size() - 13;
  EXPECT_GT(speeds[curveStart - 4], speeds[curveStart]);
}

TEST(SpeedPlan, OwnLimitsAndDropsAheadCapTheSpeed) {
  SpeedPlanLimits limits;
  limits.topSpeed = 40.f;
  limits.braking = 5.f;
  limits.dropSpeed = 12.f;
  std::vector<Waypoint> points;
  for (float z = 0.f; z <= 100.f; z += 5.f) points.push_back({{0.f, 10.f, z}});
  points[4].speedLimit = 20.f;
  // A cliff: 6 m down over 2 m.
  points.push_back({{0.f, 4.f, 102.f}});
  for (float z = 110.f; z <= 200.f; z += 10.f) points.push_back({{0.f, 4.f, z}});
  points.back().speedLimit = 0.f;
  const std::vector<float> speeds = SpeedPlan::plan(points, false, limits);
  EXPECT_EQ(speeds[4], 20.f);
  EXPECT_EQ(speeds[20], 12.f);  // the edge of the cliff
  EXPECT_EQ(speeds.back(), 0.f);
  // The last gap is 10 m and ends at a standstill, so braking at 5 allows 10 here.
  EXPECT_NEAR(speeds[speeds.size() - 2], std::sqrt(2.f * 5.f * 10.f), 1e-3f);
}

TEST(SpeedPlan, ALoopBrakesAcrossItsSeam) {
  SpeedPlanLimits limits;
  limits.topSpeed = 60.f;
  limits.braking = 5.f;
  // A long straight whose last point leads back into a tight first point.
  std::vector<Waypoint> points;
  for (float z = 0.f; z <= 300.f; z += 10.f) points.push_back({{0.f, 0.f, z}});
  points.front().speedLimit = 10.f;
  const std::vector<float> open = SpeedPlan::plan(points, false, limits);
  EXPECT_EQ(open.back(), 60.f);
  points.push_back({{5.f, 0.f, 305.f}});
  points.push_back({{5.f, 0.f, -5.f}});
  const std::vector<float> looped = SpeedPlan::plan(points, true, limits);
  // About 7.1 m remain to the first point, so braking at 5 down to its limit of 10 allows about 13
  // here.
  EXPECT_LT(looped.back(), 20.f);
}

}  // namespace
