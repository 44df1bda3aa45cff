/*
 * Builds each icon from points in a 0..1 square with y down, gives them to a Shape as filled
 * polygons or strokes, and returns that as a shared constant. Small helpers supply the outlines,
 * and paired icons share one builder that differs by a flag. Icons with a direction are drawn
 * once, pointing right, and turned afterwards. Nothing is kept between calls.
 */
#include "platform/ui/Icons.h"

#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace ui::icons {
namespace {

constexpr float kLine = 0.16f;  // the stroke of the plain signs

// Turns a shape drawn pointing right into `direction`, about the centre.
glm::vec2 pointed(glm::vec2 p, Direction direction) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  switch (direction) {
    case Direction::Right: return p;
    // Left is a mirror image, which reverses the order of the corners; Down and Up are quarter
    // turns, which keep it. The arrow's tip at (0.95, 0.5) goes to (0.05, 0.5) for Left and to
    // (0.5, 0.95) for Down.
    case Direction::Left: return glm::vec2(0.5f) + glm::vec2(-d.x, d.y);
    case Direction::Down: return glm::vec2(0.5f) + glm::vec2(-d.y, d.x);
    case Direction::Up: return glm::vec2(0.5f) + glm::vec2(d.y, -d.x);
  }
  return p;
}

std::vector<glm::vec2> pointedAll(std::vector<glm::vec2> points, Direction direction) {
  for (glm::vec2& p : points) p = pointed(p, direction);
  return points;
}

// The plus as one outline, so a translucent colour shows no darker middle.
std::vector<glm::vec2> cross(glm::vec2 centre, float reach, float half) {
  // Both are measured from the centre: reach is half an arm-to-arm length, half is half a stroke's
  // thickness.
  const float r = reach, h = half;
  const glm::vec2 corners[] = {{-h, -r}, {h, -r}, {h, -h}, {r, -h}, {r, h},   {h, h},
                               {h, r},   {-h, r}, {-h, h}, {-r, h}, {-r, -h}, {-h, -h}};
  std::vector<glm::vec2> out;
  for (const glm::vec2& c : corners) out.push_back(centre + c);
  return out;
}

std::vector<glm::vec2> bar(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

std::vector<glm::vec2> circle(glm::vec2 centre, float radius, int segments) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < segments; ++i) {
    // The last point stops one step short of the first, so whoever strokes the circle has to close
    // it.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

std::shared_ptr<const Shape> magnifier(bool withPlus) {
  Shape shape;
  const glm::vec2 lens(0.42f);
  constexpr float kRadius = 0.3f;
  constexpr float kRim = 0.1f;
  shape.stroke(circle(lens, kRadius, 40), kRim, true);
  // The handle starts outside the rim, so the two never overlap.
  const glm::vec2 out = glm::normalize(glm::vec2(1.f));
  // The rim is centred on the radius, so its outer edge lies at 0.3 + 0.05 = 0.35 from the lens
  // centre, where the handle begins. It ends 0.72 out, at about (0.93, 0.93), still inside the
  // square.
  shape.stroke({lens + out * (kRadius + kRim * 0.5f), lens + out * 0.72f}, kRim * 1.3f);
  // The sign reaches 0.165 from the centre, well short of the rim's inner edge at 0.25.
  const float reach = kRadius * 0.55f, half = kRim * 0.4f;
  if (withPlus)
    shape.polygon(cross(lens, reach, half), lens);
  else
    shape.polygon(bar(lens - glm::vec2(reach, half), lens + glm::vec2(reach, half)));
  return std::make_shared<const Shape>(std::move(shape));
}

std::shared_ptr<const Shape> corners(bool outwards) {
  Shape shape;
  constexpr float kNear = 0.1f, kFar = 0.9f, kArm = 0.3f;
  for (const glm::vec2 corner : {glm::vec2(kNear, kNear), glm::vec2(kFar, kNear), glm::vec2(kFar, kFar),
                                 glm::vec2(kNear, kFar)}) {
    // Along each edge from the corner, or, pointing in, from a point inside.
    const glm::vec2 in = glm::sign(glm::vec2(0.5f) - corner);
    // For the corner (0.1, 0.1), in is (1, 1). Outwards, the tip is the corner and the arms end at
    // (0.4, 0.1) and (0.1, 0.4); inwards, the tip is (0.4, 0.4) and the arms end at those same two
    // points.
    const glm::vec2 tip = outwards ? corner : corner + in * kArm;
    const glm::vec2 dir = outwards ? in : -in;
    shape.stroke({tip + glm::vec2(dir.x * kArm, 0.f), tip, tip + glm::vec2(0.f, dir.y * kArm)}, 0.12f);
  }
  return std::make_shared<const Shape>(std::move(shape));
}

}  // namespace

std::shared_ptr<const Shape> star(float innerRatio) {
  // Five points reach from y 0 down to 0.5 + 0.5 sin 54 degrees; centred in the square.
  const float lowest = 0.5f + 0.5f * std::sin(glm::radians(54.f));
  // The lowest points would sit at about 0.905, so the centre moves down by half the remaining
  // gap, to about 0.548, leaving equal margins above and below.
  const glm::vec2 centre(0.5f, 0.5f + (1.f - lowest) * 0.5f);
  std::vector<glm::vec2> corners;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards; even steps are the points and
    // odd ones the inner corners.
    const float angle = glm::radians(-90.f + 36.f * static_cast<float>(i));
    const float radius = i % 2 == 0 ? 0.5f : 0.5f * innerRatio;
    corners.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return std::make_shared<const Shape>(Shape().polygon(std::move(corners), centre));
}

std::shared_ptr<const Shape> unlimited() {
  // A lemniscate: x = a cos t / (1 + sin^2 t), y = a sin t cos t / (1 + sin^2 t).
  constexpr float kReach = 0.41f;
  constexpr int kSegments = 72;
  std::vector<glm::vec2> points;
  for (int i = 0; i < kSegments; ++i) {
    const float t = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
    const float s = std::sin(t), c = std::cos(t);
    // Runs from x 0.09 to 0.91 before the stroke's width is added, and passes through the centre
    // twice, at a quarter and three quarters of the way round.
    points.push_back(glm::vec2(0.5f) + kReach * glm::vec2(c, s * c) / (1.f + s * s));
  }
  return std::make_shared<const Shape>(Shape().stroke(std::move(points), 0.13f, true));
}

std::shared_ptr<const Shape> arrow(Direction direction) {
  // Drawn pointing right; the head's base is in sight of every corner.
  const std::vector<glm::vec2> corners = {{0.95f, 0.5f}, {0.52f, 0.1f}, {0.52f, 0.34f}, {0.08f, 0.34f},
                                          {0.08f, 0.66f}, {0.52f, 0.66f}, {0.52f, 0.9f}};
  // The inner point has to turn with the corners. It lies just inside the head, since from within
  // the shaft the head's back corners would be hidden.
  return std::make_shared<const Shape>(
      Shape().polygon(pointedAll(corners, direction), pointed({0.56f, 0.5f}, direction)));
}

std::shared_ptr<const Shape> triangle(Direction direction) {
  // Close to equilateral: 0.75 long and 0.86 across the base.
  const std::vector<glm::vec2> corners = {{0.92f, 0.5f}, {0.17f, 0.07f}, {0.17f, 0.93f}};
  return std::make_shared<const Shape>(Shape().polygon(pointedAll(corners, direction)));
}

std::shared_ptr<const Shape> pause() {
  Shape shape;
  // Each bar is 0.2 wide with a gap of 0.2 between them, centred in the square.
  shape.polygon(bar({0.2f, 0.1f}, {0.4f, 0.9f}));
  shape.polygon(bar({0.6f, 0.1f}, {0.8f, 0.9f}));
  return std::make_shared<const Shape>(std::move(shape));
}

std::shared_ptr<const Shape> plus() {
  return std::make_shared<const Shape>(Shape().polygon(cross(glm::vec2(0.5f), 0.4f, kLine * 0.5f), glm::vec2(0.5f)));
}

std::shared_ptr<const Shape> minus() {
  // The same size and place as the horizontal arm of plus(), so the two signs match side by side.
  return std::make_shared<const Shape>(Shape().polygon(bar({0.1f, 0.5f - kLine * 0.5f}, {0.9f, 0.5f + kLine * 0.5f})));
}

std::shared_ptr<const Shape> zoomIn() { return magnifier(true); }
std::shared_ptr<const Shape> zoomOut() { return magnifier(false); }
std::shared_ptr<const Shape> fullScreen() { return corners(true); }
std::shared_ptr<const Shape> leaveFullScreen() { return corners(false); }

}  // namespace ui::icons
