/*
 * Checks the triangle lists that vector shapes are turned into, by measuring them. measure() sums
 * areas and bounds from the raw vertices, and covered() reduces the areas to one figure to compare
 * with the exact area from geometry, so these checks do not depend on how a shape is split into
 * triangles. The last test goes through the draw list to see that an image with a shape yields
 * such triangles.
 */
#include "platform/ui/ShapeTriangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>

#include <glm/gtc/constants.hpp>

#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiWorld.h"

namespace {

struct Areas {
  float solid = 0.f;   // triangles of full colour
  float faded = 0.f;   // the soft edge
  // Starts inside out, so the first vertex replaces both ends.
  glm::vec2 min{1e9f}, max{-1e9f};
  bool finite = true;
};

Areas measure(const ui::TriangleItem& item) {
  Areas areas;
  const auto& v = item.vertices;
  // Each three vertices in a row form a triangle. Writing i + 2 on the left keeps the unsigned
  // size from wrapping when the list is empty.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    // Half the absolute cross product of two sides, so the winding does not matter.
    const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    // One clear vertex is enough to put a triangle in the soft edge. There alpha falls from full
    // to zero across the band, which is why covered() takes half its area.
    const bool solid = v[i].color.a > 0.f && v[i + 1].color.a > 0.f && v[i + 2].color.a > 0.f;
    (solid ? areas.solid : areas.faded) += area;
  }
  for (const auto& vertex : v) {
    areas.finite = areas.finite && std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y);
    areas.min = glm::min(areas.min, vertex.position);
    areas.max = glm::max(areas.max, vertex.position);
  }
  return areas;
}

// What a shape covers: its full colour and half its fading edge.
float covered(const Areas& a) { return a.solid + 0.5f * a.faded; }

TEST(ShapeTriangles, AStarCoversItsAreaWithASoftEdgeOfOnePixel) {
  const ui::Rect box{{100.f, 50.f}, {200.f, 200.f}};
  const ui::TriangleItem item = ui::shapeTriangles(*ui::icons::star(0.5f), box, {1.f, 0.8f, 0.f, 1.f});
  const Areas areas = measure(item);
  // Ten triangles from the centre, each between a point (R) and an inner corner (R / 2), 36 degrees apart.
  const float R = 100.f, r = 50.f;
  // 10 * 0.5 * 100 * 50 * sin 36° is about 14695 square pixels; the check allows one percent.
  const float exact = 10.f * 0.5f * R * r * std::sin(glm::radians(36.f));
  EXPECT_NEAR(covered(areas), exact, exact * 0.01f);
  EXPECT_GT(areas.faded, 0.f);
  // An edge is about 66 long, so ten edges one pixel wide come to roughly 664, well below the
  // limit of 2000.
  EXPECT_LT(areas.faded, 20.f * R) << "a band about one pixel wide along ten edges";
  for (const auto& v : item.vertices)
    EXPECT_TRUE(v.color.a == 1.f || v.color.a == 0.f) << "solid inside, clear at the outer edge";
  EXPECT_NEAR(areas.min.x + areas.max.x, 400.f, 1.f) << "centred across";
  // From the centre of its circle the star reaches 100 one way but R * cos 36°, about 81, the
  // other. Centring the circle would miss 300 by about 19, so it is the star's extent that is
  // centred.
  EXPECT_NEAR(areas.min.y + areas.max.y, 300.f, 2.f) << "and up and down";
  EXPECT_NEAR(areas.max.x - areas.min.x, 2.f * R * std::cos(glm::radians(18.f)), 3.f) << "point to point";
}

TEST(ShapeTriangles, StrokesAndShapesFitTheLargestCentredSquare) {
  // A ring 0.1 wide on a circle of radius 0.4, in a rectangle twice as wide as it is tall.
  std::vector<glm::vec2> ring;
  for (int i = 0; i < 90; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 90.f;
    ring.push_back(glm::vec2(0.5f) + 0.4f * glm::vec2(std::cos(a), std::sin(a)));
  }
  ui::Shape shape;
  shape.stroke(ring, 0.1f, true);
  const ui::TriangleItem item = ui::shapeTriangles(shape, {{0.f, 0.f}, {400.f, 200.f}}, glm::vec4(1.f));
  const Areas areas = measure(item);
  // The square is 200 wide, so the radius is 80, the width 20 and the area about 10053. Its centre
  // is at x = 200 and the outer radius is 80 + 10 = 90.
  const float exact = glm::two_pi<float>() * 80.f * 20.f;
  EXPECT_NEAR(covered(areas), exact, exact * 0.01f);
  EXPECT_NEAR(areas.min.x, 200.f - 90.f, 1.5f);
  EXPECT_NEAR(areas.max.x, 200.f + 90.f, 1.5f);

  // An open stroke is squared off at its ends: a bar 100 long and 10 wide.
  ui::Shape bar;
  bar.stroke({{0.25f, 0.5f}, {0.75f, 0.5f}}, 0.05f);
  const Areas open = measure(ui::shapeTriangles(bar, {{0.f, 0.f}, {200.f, 200.f}}, glm::vec4(1.f)));
  EXPECT_NEAR(covered(open), 100.f * 10.f, 15.f);
  // The bar runs from 50 to 150; the half pixel beyond each end is the outer half of the soft
  // edge.
  EXPECT_NEAR(open.min.x, 49.5f, 0.01f);
  EXPECT_NEAR(open.max.x, 150.5f, 0.01f);
}

TEST(ShapeTriangles, EveryIconStaysInsideItsImage) {
  using ui::icons::Direction;
  // Functions that take a parameter are wrapped in lambdas, because a default argument is lost
  // when a function is stored in std::function.
  const std::pair<const char*, std::function<std::shared_ptr<const ui::Shape>()>> icons[] = {
      {"star", [] { return ui::icons::star(); }},
      {"unlimited", ui::icons::unlimited},
      {"arrow left", [] { return ui::icons::arrow(Direction::Left); }},
      {"arrow up", [] { return ui::icons::arrow(Direction::Up); }},
      {"triangle right", [] { return ui::icons::triangle(Direction::Right); }},
      {"triangle down", [] { return ui::icons::triangle(Direction::Down); }},
      {"pause", ui::icons::pause},
      {"plus", ui::icons::plus},
      {"minus", ui::icons::minus},
      {"zoom in", ui::icons::zoomIn},
      {"zoom out", ui::icons::zoomOut},
      {"full screen", ui::icons::fullScreen},
      {"leave full screen", ui::icons::leaveFullScreen},
  };
  const ui::Rect box{{0.f, 0.f}, {100.f, 100.f}};
  for (const auto& [name, make] : icons) {
    const Areas areas = measure(ui::shapeTriangles(*make(), box, glm::vec4(1.f)));
    EXPECT_TRUE(areas.finite) << name;
    EXPECT_GT(areas.solid, 500.f) << name << " fills a good part of its square";
    EXPECT_GE(areas.min.x, -0.5f) << name;
    EXPECT_GE(areas.min.y, -0.5f) << name;
    EXPECT_LE(areas.max.x, 100.5f) << name;
    EXPECT_LE(areas.max.y, 100.5f) << name;
  }
  // Arrows point where they are told: the tip is the vertex furthest that way.
  const Areas left = measure(ui::shapeTriangles(*ui::icons::arrow(Direction::Left), box, glm::vec4(1.f)));
  // A mirrored arrow would fail: if this one ends before 93, its mirror image starts beyond 7.
  EXPECT_LT(left.min.x, 6.f);
  EXPECT_LT(left.max.x, 93.f);
}

TEST(ShapeTriangles, AnImageWithAShapeDrawsItsTrianglesInItsTintedColour) {
  testing_support::UiWorld world;
  engine::SceneObject& hud = world.canvas("HUD");
  auto& icon = world.element(hud, "Star", {10.f, 10.f}, {64.f, 64.f}).addComponent<ui::Image>();
  icon.setColor({1.f, 0.8f, 0.1f, 0.5f});
  icon.setCornerRadius(30.f);
  icon.setShape(ui::icons::star());
  const ui::DrawList list = world.ui.collectDrawList(1280, 720);
  ASSERT_EQ(list.canvases.at(0).items.size(), 1u);
  const auto* triangles = std::get_if<ui::TriangleItem>(&list.canvases[0].items[0]);
  ASSERT_TRUE(triangles) << "a shape, not its rectangle";
  ASSERT_FALSE(triangles->vertices.empty());
  // The test puts no control on this object, so the colour must arrive as set, alpha included.
  EXPECT_EQ(triangles->vertices.front().color, glm::vec4(1.f, 0.8f, 0.1f, 0.5f));
  const Areas areas = measure(*triangles);
  EXPECT_GE(areas.min.x, 9.5f);
  EXPECT_LE(areas.max.x, 74.5f);
}

}  // namespace
