#include "scenes/levels/TrackLayout.h"

#include <algorithm>
#include <cmath>

namespace levels {
namespace {

// Horizontal direction for a heading in degrees: 0 is +Z, 90 is +X.
glm::vec3 headingForward(float degrees) {
  const float r = glm::radians(degrees);
  return {std::sin(r), 0.f, std::cos(r)};
}
glm::vec3 headingRight(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), 0.f, -std::sin(r)};
}

float smoothstep(float t) { return t * t * (3.f - 2.f * t); }

// Where a piece starts: position and heading; pieces run flat unless they rise.
struct Cursor {
  glm::vec3 position;
  float heading;
};

// Height gained at t and the slope (rise per metre) there.
void profile(const PieceSpec& piece, float t, float& height, float& slope) {
  switch (piece.kind) {
    case PieceKind::Ramp:
    case PieceKind::Curve:  // a curve that climbs or drops does so like a ramp; most stay flat
      height = piece.rise * smoothstep(t);
      slope = piece.rise * 6.f * t * (1.f - t) / piece.length;
      return;
    case PieceKind::Kicker:
      // Flat at its foot, steepest at its lip: it throws the car.
      height = piece.rise * t * t;
      slope = 2.f * piece.rise * t / piece.length;
      return;
    case PieceKind::Gap:
      height = piece.rise * t;
      slope = piece.rise / piece.length;
      return;
    default:
      height = 0.f;
      slope = 0.f;
      return;
  }
}

// How far into its full lean a curve is at t: eases in and out over a quarter each.
float bankEnvelope(float t) { return std::clamp(std::min(t, 1.f - t) * 4.f, 0.f, 1.f); }

TrackFrame frameOf(const PieceSpec& piece, const Cursor& from, float t) {
  TrackFrame f;
  float height = 0.f, slope = 0.f;
  profile(piece, t, height, slope);
  float heading = from.heading;
  float roll = 0.f;
  glm::vec3 flat;
  if (piece.kind == PieceKind::Curve) {
    const float sign = piece.angle > 0.f ? 1.f : -1.f;
    heading = from.heading + piece.angle * t;
    const glm::vec3 centre = from.position + sign * piece.radius * headingRight(from.heading);
    flat = centre - sign * piece.radius * headingRight(heading);
    roll = sign * piece.bank * bankEnvelope(t);
  } else {
    flat = from.position + headingForward(from.heading) * (piece.length * t);
  }
  f.position = flat + glm::vec3(0.f, height, 0.f);
  const glm::vec3 horizontal = headingForward(heading);
  f.forward = glm::normalize(horizontal + glm::vec3(0.f, slope, 0.f));
  // A positive roll leans the road into a right turn: its right edge goes down.
  const float r = glm::radians(roll);
  glm::vec3 right = headingRight(heading) * std::cos(r) + glm::vec3(0.f, -std::sin(r), 0.f);
  f.up = glm::normalize(glm::cross(f.forward, right));
  f.right = glm::normalize(glm::cross(f.up, f.forward));
  return f;
}

Cursor endOf(const PieceSpec& piece, const Cursor& from) {
  const TrackFrame end = frameOf(piece, from, 1.f);
  return {end.position, piece.kind == PieceKind::Curve ? from.heading + piece.angle : from.heading};
}

}  // namespace

glm::quat TrackFrame::rotation() const { return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward))); }

glm::quat TrackFrame::heading() const {
  const glm::vec3 flat = glm::normalize(glm::vec3(forward.x, 0.f, forward.z));
  const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), flat);
  return glm::normalize(glm::quat_cast(glm::mat3(side, glm::vec3(0, 1, 0), flat)));
}

TrackLayout TrackLayout::build(const LevelSpec& level) {
  TrackLayout layout;
  Cursor cursor{level.start, level.heading};
  layout.min_ = layout.max_ = level.start;
  float distance = 0.f;
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const PieceSpec& piece = level.pieces[i];
    PieceLayout placed;
    placed.startDistance = distance;
    placed.firstSample = layout.samples_.size();
    const int steps = std::max(1, static_cast<int>(std::ceil(piece.length / kSampleSpacing)));
    // The first sample of a piece repeats the last of the one before: each piece owns its ends.
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      TrackSample sample;
      sample.frame = frameOf(piece, cursor, t);
      sample.distance = distance + piece.length * t;
      sample.piece = static_cast<int>(i);
      sample.width = piece.width;
      sample.road = piece.kind != PieceKind::Gap;
      layout.min_ = glm::min(layout.min_, sample.frame.position);
      layout.max_ = glm::max(layout.max_, sample.frame.position);
      layout.samples_.push_back(sample);
    }
    placed.lastSample = layout.samples_.size() - 1;
    placed.start = layout.samples_[placed.firstSample].frame;
    placed.end = layout.samples_[placed.lastSample].frame;
    layout.pieces_.push_back(placed);
    cursor = endOf(piece, cursor);
    distance += piece.length;
  }
  layout.length_ = distance;
  return layout;
}

TrackFrame TrackLayout::frameAt(const LevelSpec& level, size_t index, float t) const {
  const PieceLayout& placed = pieces_.at(index);
  const glm::vec3 flatForward = glm::normalize(glm::vec3(placed.start.forward.x, 0.f, placed.start.forward.z));
  const float heading = glm::degrees(std::atan2(flatForward.x, flatForward.z));
  return frameOf(level.pieces[index], Cursor{placed.start.position, heading}, std::clamp(t, 0.f, 1.f));
}

size_t TrackLayout::pieceAt(float distance) const {
  if (pieces_.empty()) return 0;
  // Every sample of a long track asks, so the search halves rather than walks.
  const auto after = std::upper_bound(pieces_.begin() + 1, pieces_.end(), distance,
                                      [](float d, const PieceLayout& piece) { return d < piece.startDistance; });
  return static_cast<size_t>(after - pieces_.begin()) - 1;
}

TrackFrame TrackLayout::frameAtDistance(const LevelSpec& level, float distance) const {
  const size_t index = pieceAt(distance);
  const float length = level.pieces[index].length;
  return frameAt(level, index, (distance - pieces_[index].startDistance) / length);
}

std::vector<TrackWaypoint> TrackLayout::waypoints(const LevelSpec& level, float spacing) const {
  // Speeds a car can hold: lateral grip for curves, care on beams, pace for jumps.
  constexpr float kCruise = 38.f;
  constexpr float kLateralGrip = 7.f;
  constexpr float kBeamSpeed = 16.f;
  constexpr float kLookAhead = 45.f;
  // Over a ramp's crest the road falls away under the car; below this share
  // of the speed at which gravity no longer holds it down, the wheels stay on.
  constexpr float kCrestShare = 0.9f;
  constexpr float kGravity = 9.81f;

  // The smooth profile of a ramp (or a climbing curve) bends most at its ends, by 6 rise / length^2.
  auto crestSpeed = [&](const PieceSpec& piece) {
    if (piece.rise == 0.f) return kCruise;
    const float bend = 6.f * std::abs(piece.rise) / (piece.length * piece.length);
    return std::min(kCruise, kCrestShare * std::sqrt(kGravity / bend));
  };
  auto pieceSpeed = [&](size_t p) {
    const PieceSpec& piece = level.pieces[p];
    switch (piece.kind) {
      case PieceKind::Curve: return std::min({kCruise, std::sqrt(kLateralGrip * piece.radius), crestSpeed(piece)});
      case PieceKind::Ramp: return crestSpeed(piece);
      case PieceKind::Beam: return kBeamSpeed;
      case PieceKind::Gap: return jumpSpeed(level, p);
      default: return kCruise;
    }
  };

  std::vector<TrackWaypoint> points;
  float next = spacing;
  for (const TrackSample& sample : samples_) {
    if (sample.distance + 1e-3f < next && &sample != &samples_.back()) continue;
    next = sample.distance + spacing;
    TrackWaypoint w;
    w.position = sample.frame.position;
    // The slowest piece within reach ahead decides, so a driver brakes before a curve.
    w.targetSpeed = kCruise;
    const size_t here = static_cast<size_t>(sample.piece);
    for (size_t p = here; p < level.pieces.size(); ++p) {
      if (pieces_[p].startDistance > sample.distance + kLookAhead) break;
      float speed = pieceSpeed(p);
      // A jump asks for its pace on the piece that throws the car and over
      // the gap itself; further back the driver's braking plan reaches it in time.
      if (level.pieces[p].kind == PieceKind::Gap && p != here && p != here + 1) speed = kCruise;
      // Climbing a kicker to its lip costs speed: it is asked for on top.
      if (level.pieces[p].kind == PieceKind::Gap && p == here + 1 && level.pieces[here].kind == PieceKind::Kicker) {
        const float t = (sample.distance - pieces_[here].startDistance) / level.pieces[here].length;
        const float climb = std::max(0.f, level.pieces[here].rise * (1.f - t * t));
        speed = std::sqrt(speed * speed + 2.f * kGravity * climb);
      }
      w.targetSpeed = std::min(w.targetSpeed, speed);
    }
    points.push_back(w);
  }
  return points;
}

float TrackLayout::jumpSpeed(const LevelSpec& level, size_t gap) const {
  constexpr float kGravity = 9.81f;
  constexpr float kSlowest = 10.f;
  constexpr float kFastest = 38.f;
  const PieceSpec& piece = level.pieces[gap];
  // Aim to land well onto the far side, though not so far that the landing jars.
  const float range = piece.length + std::max(6.f, 0.5f * piece.length);
  const glm::vec3 lip = gap > 0 ? pieces_[gap - 1].end.forward : glm::vec3(0.f, 0.f, 1.f);
  const float horizontal = std::max(glm::length(glm::vec2(lip.x, lip.z)), 1e-3f);
  const float climb = lip.y / horizontal;          // tan of the take-off angle
  const float cos2 = 1.f / (1.f + climb * climb);  // its cosine squared
  // A throw from the lip lands `range` on at the landing height: y(x) = x tan - g x^2 / (2 v^2 cos^2).
  const float fall = range * climb - piece.rise;
  if (fall <= 0.f) return kFastest;
  return std::clamp(std::sqrt(kGravity * range * range / (2.f * cos2 * fall)), kSlowest, kFastest);
}

}  // namespace levels
