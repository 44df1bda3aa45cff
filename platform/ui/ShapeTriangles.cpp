/*
 * Fits each piece of a shape from the unit square into pixels and writes it as loose triangles,
 * three vertices each with nothing shared. Edges are softened by geometry: the solid fill stops
 * half a feather inside the true edge, and a band fading to zero alpha ends half a feather outside
 * it. Outlines are written first, then strokes, all through one writer that appends to the
 * returned item.
 */
#include "platform/ui/ShapeTriangles.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// A sharp corner's edge moves out along its bisector by this much at most,
// times the edge's own offset, so a star's points stay points.
constexpr float kMaxMiter = 3.f;

// A quarter turn that keeps the length: (1, 0) becomes (0, -1), which is up on screen since y runs
// down.
glm::vec2 perpendicular(glm::vec2 d) { return {d.y, -d.x}; }

glm::vec2 direction(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  // Coinciding points have no direction, and dividing by their distance would spread NaN into the
  // vertices, so a fixed unit vector stands in.
  return length > 1e-6f ? d / length : glm::vec2(1.f, 0.f);
}

// The way a corner moves to push both its edges out by one unit, from the
// edges' outward normals.
glm::vec2 miter(glm::vec2 before, glm::vec2 after) {
  glm::vec2 sum = before + after;
  const float length = glm::length(sum);
  // Opposite normals, where a line doubles back on itself, cancel out and leave no bisector to
  // follow.
  if (length < 1e-6f) return before;
  sum /= length;
  // The dot product is the cosine of half the turn, so dividing by it keeps both edges at their
  // full offset. For a right angle it is 0.707, giving a length of 1.414; the floor of 1/3 caps
  // the length at 3.
  return sum / std::max(glm::dot(sum, after), 1.f / kMaxMiter);
}

class Writer {
 public:
  // The faded colour keeps the fill's red, green and blue, so only alpha changes across a band.
  // The item is held by reference and must outlive the writer.
  Writer(const glm::vec4& color, TriangleItem& out) : solid_(color), clear_(color.r, color.g, color.b, 0.f), out_(out) {}

  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    out_.vertices.push_back({a, solid_});
    out_.vertices.push_back({b, solid_});
    out_.vertices.push_back({c, solid_});
  }
  // A band from the solid edge a-b to the faded edge fa-fb beyond it.
  void fade(glm::vec2 a, glm::vec2 b, glm::vec2 fa, glm::vec2 fb) {
    out_.vertices.push_back({a, solid_});
    out_.vertices.push_back({b, solid_});
    out_.vertices.push_back({fb, clear_});
    out_.vertices.push_back({a, solid_});
    out_.vertices.push_back({fb, clear_});
    out_.vertices.push_back({fa, clear_});
  }

 private:
  glm::vec4 solid_, clear_;
  TriangleItem& out_;
};

void outline(const std::vector<glm::vec2>& corners, glm::vec2 centre, float feather, Writer& writer) {
  const size_t n = corners.size();
  float twiceArea = 0.f;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % n];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // The corners may run either way round. The sign of the summed area tells which, and flips the
  // normals so that they point out of the polygon in both cases.
  const float outward = twiceArea >= 0.f ? 1.f : -1.f;
  std::vector<glm::vec2> normals(n);
  for (size_t i = 0; i < n; ++i) normals[i] = outward * perpendicular(direction(corners[i], corners[(i + 1) % n]));
  std::vector<glm::vec2> inner(n), outer(n);
  for (size_t i = 0; i < n; ++i) {
    // Corner i lies between edge i - 1 and edge i; adding n first keeps the unsigned index from
    // wrapping below zero at i = 0.
    const glm::vec2 m = miter(normals[(i + n - 1) % n], normals[i]) * (feather * 0.5f);
    inner[i] = corners[i] - m;
    outer[i] = corners[i] + m;
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    writer.triangle(centre, inner[i], inner[j]);
    writer.fade(inner[i], inner[j], outer[i], outer[j]);
  }
}

void stroke(const Shape::Stroke& line, float scale, float feather, Writer& writer) {
  const std::vector<glm::vec2>& p = line.points;
  const size_t n = p.size();
  // Closing a two-point line would only run back over the same segment, so it is drawn open, with
  // squared ends.
  const bool closed = line.closed && n >= 3;
  const size_t segments = closed ? n : n - 1;
  std::vector<glm::vec2> normals(segments);
  for (size_t s = 0; s < segments; ++s) normals[s] = perpendicular(direction(p[s], p[(s + 1) % n]));

  const float half = line.width * scale * 0.5f;
  // A line thinner than the feather has no solid core. With half = 0.2 and feather = 1, inside is
  // 0 and outside 0.7, so only the fading bands still cover any area along its sides.
  const float inside = std::max(half - feather * 0.5f, 0.f), outside = half + feather * 0.5f;
  std::vector<glm::vec2> left(n), right(n), leftOut(n), rightOut(n);
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0 && !closed, last = i == n - 1 && !closed;
    // An open end has one segment, whose normal serves as both before and after, so the miter is
    // that plain normal. On a closed line the index wraps round to the last segment.
    const glm::vec2 before = first ? normals[0] : normals[(i + segments - 1) % segments];
    const glm::vec2 after = last ? normals[segments - 1] : normals[i % segments];
    const glm::vec2 m = miter(before, after);
    // An open end is squared off, and fades past its end like the sides.
    glm::vec2 along(0.f);
    if (first) along = direction(p[1], p[0]);
    if (last) along = direction(p[n - 2], p[n - 1]);
    const glm::vec2 pulled = -along * (feather * 0.5f), pushed = along * (feather * 0.5f);
    left[i] = p[i] + m * inside + pulled;
    right[i] = p[i] - m * inside + pulled;
    leftOut[i] = p[i] + m * outside + pushed;
    rightOut[i] = p[i] - m * outside + pushed;
  }
  for (size_t s = 0; s < segments; ++s) {
    const size_t a = s, b = (s + 1) % n;
    writer.triangle(left[a], left[b], right[b]);
    writer.triangle(left[a], right[b], right[a]);
    writer.fade(left[a], left[b], leftOut[a], leftOut[b]);
    writer.fade(right[a], right[b], rightOut[a], rightOut[b]);
  }
  if (closed) return;
  writer.fade(left[0], right[0], leftOut[0], rightOut[0]);
  writer.fade(left[n - 1], right[n - 1], leftOut[n - 1], rightOut[n - 1]);
}

}  // namespace

TriangleItem shapeTriangles(const Shape& shape, const Rect& rect, const glm::vec4& color, float feather) {
  TriangleItem item;
  const float side = std::min(rect.size.x, rect.size.y);
  if (side <= 0.f) return item;
  const glm::vec2 origin = rect.centre() - glm::vec2(side * 0.5f);
  auto place = [&](glm::vec2 unit) { return origin + unit * side; };
  Writer writer(color, item);
  for (const Shape::Outline& o : shape.outlines()) {
    std::vector<glm::vec2> corners;
    for (const glm::vec2& c : o.corners) corners.push_back(place(c));
    outline(corners, place(o.centre), feather, writer);
  }
  for (const Shape::Stroke& s : shape.strokes()) {
    // Only the points are in pixels here; the width stays in unit-square terms because stroke()
    // multiplies it by the scale.
    Shape::Stroke placed{{}, s.width, s.closed};
    for (const glm::vec2& q : s.points) placed.points.push_back(place(q));
    stroke(placed, side, feather, writer);
  }
  return item;
}

}  // namespace ui
