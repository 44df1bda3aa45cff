#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/vehicle/WaypointGrid.h"

namespace {

using vehicle::Waypoint;
using vehicle::WaypointGrid;

// What the grid must agree with: every point measured, the first of equally near ones.
size_t everyPoint(const std::vector<Waypoint>& points, const glm::vec3& position) {
  size_t best = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (glm::distance(position, points[i].position) < glm::distance(position, points[best].position)) best = i;
  return best;
}

// A winding road that climbs and comes back over itself, 8 m between points.
std::vector<Waypoint> windingRoad(size_t count) {
  std::vector<Waypoint> points;
  glm::vec3 at(-300.f, 40.f, 120.f);
  float heading = 0.f;
  for (size_t i = 0; i < count; ++i) {
    points.push_back({at});
    heading += 0.09f * std::sin(static_cast<float>(i) * 0.05f);
    at += glm::vec3(std::sin(heading), 0.05f * std::cos(static_cast<float>(i) * 0.1f), std::cos(heading)) * 8.f;
  }
  return points;
}

// Points strewn over a square `side` metres wide, as far apart as cells are wide.
std::vector<Waypoint> strewn(std::mt19937& random, size_t count, float side) {
  std::uniform_real_distribution<float> along(0.f, side), height(0.f, 30.f);
  std::vector<Waypoint> points;
  for (size_t i = 0; i < count; ++i) points.push_back({{along(random), height(random), along(random)}});
  return points;
}

TEST(WaypointGrid, FindsWhatASearchOfEveryPointFinds) {
  std::mt19937 random(5);
  const std::vector<std::vector<Waypoint>> paths{
      windingRoad(1), windingRoad(40), windingRoad(3000), strewn(random, 300, 2000.f),
      // All on one line across X, and a path that stands on one spot.
      {{{0.f, 0.f, 0.f}}, {{10.f, 0.f, 0.f}}, {{20.f, 0.f, 0.f}}, {{30.f, 0.f, 0.f}}},
      {{{5.f, 1.f, 5.f}}, {{5.f, 1.f, 5.f}}, {{5.f, 9.f, 5.f}}}};
  for (size_t p = 0; p < paths.size(); ++p) {
    const std::vector<Waypoint>& points = paths[p];
    WaypointGrid grid;
    grid.build(points);
    glm::vec3 low = points[0].position, high = points[0].position;
    for (const Waypoint& w : points) low = glm::min(low, w.position), high = glm::max(high, w.position);
    // Near the path, on it, beneath it, and kilometres off it on every side.
    std::uniform_real_distribution<float> across(-1.f, 2.f);
    for (int trial = 0; trial < 2000; ++trial) {
      const glm::vec3 spread(across(random), across(random), across(random));
      glm::vec3 position = low + (high - low + glm::vec3(60.f)) * spread - glm::vec3(30.f);
      // Beside a point, a cell or two away, where a neighbouring cell may hold a nearer one.
      if (trial % 2 == 0) position = points[random() % points.size()].position + (spread - 0.5f) * 80.f;
      if (trial % 5 == 0) position = points[random() % points.size()].position + glm::vec3(0.f, -50.f, 0.f);
      if (trial % 7 == 0) position *= 40.f;
      ASSERT_EQ(grid.nearest(points, position), everyPoint(points, position)) << "path " << p << " trial " << trial;
    }
  }
}

TEST(WaypointGrid, TiesGoToTheEarlierPointAndBadPositionsToTheCaller) {
  const std::vector<Waypoint> points{{{0.f, 0.f, 0.f}}, {{40.f, 0.f, 0.f}}, {{20.f, 0.f, 30.f}}, {{20.f, 0.f, -30.f}}};
  WaypointGrid grid;
  grid.build(points);
  EXPECT_EQ(grid.nearest(points, {20.f, 0.f, 0.f}), 0u);
  EXPECT_EQ(grid.nearest(points, {20.f, 0.f, 50.f}), 2u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(grid.nearest(points, {nan, 0.f, 0.f}));
  EXPECT_FALSE(grid.nearest(points, {0.f, std::numeric_limits<float>::infinity(), 0.f}));
  WaypointGrid empty;
  empty.build({});
  EXPECT_FALSE(empty.nearest({}, glm::vec3(0.f)));
}

}  // namespace
