#pragma once
// The centre line of a level: where each piece starts and ends, and a frame
// (position, forward, right, up) every couple of metres. The track builder
// places road, rails, volumes and props from it, and the computer drivers'
// waypoints come from it.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scenes/levels/LevelFile.h"

namespace levels {

struct TrackFrame {
  glm::vec3 position{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  glm::vec3 right{1.f, 0.f, 0.f};
  glm::vec3 up{0.f, 1.f, 0.f};
  glm::quat rotation() const;
  // The heading alone: upright, facing along the track.
  glm::quat heading() const;
};

struct TrackSample {
  TrackFrame frame;
  float distance = 0.f;  // along the centre line from the start
  int piece = 0;
  float width = 10.f;
  bool road = true;  // false over a gap
};

struct PieceLayout {
  TrackFrame start;
  TrackFrame end;
  float startDistance = 0.f;
  size_t firstSample = 0;  // samples [firstSample, lastSample] belong to the piece
  size_t lastSample = 0;
};

struct TrackWaypoint {
  glm::vec3 position{0.f};
  float targetSpeed = 30.f;  // m/s a driver should not exceed on the way there
};

class TrackLayout {
 public:
  static constexpr float kSampleSpacing = 2.f;

  static TrackLayout build(const LevelSpec& level);

  const std::vector<TrackSample>& samples() const { return samples_; }
  const std::vector<PieceLayout>& pieces() const { return pieces_; }
  float length() const { return length_; }
  glm::vec3 boundsMin() const { return min_; }
  glm::vec3 boundsMax() const { return max_; }

  // The frame at fraction t (0..1) along piece `index`.
  TrackFrame frameAt(const LevelSpec& level, size_t index, float t) const;
  // The piece that a distance along the centre line falls on; a piece's start
  // belongs to it, and distances past either end to the first or last piece.
  size_t pieceAt(float distance) const;
  // The frame at a distance along the centre line, clamped to the track.
  TrackFrame frameAtDistance(const LevelSpec& level, float distance) const;
  // Waypoints every `spacing` metres, with speeds from curvature, gaps and beams ahead.
  std::vector<TrackWaypoint> waypoints(const LevelSpec& level, float spacing = 8.f) const;
  // The speed (m/s) at which a car leaving the road before gap piece `gap`
  // lands comfortably beyond it, from the angle it takes off at and the
  // landing's height.
  float jumpSpeed(const LevelSpec& level, size_t gap) const;

 private:
  std::vector<TrackSample> samples_;
  std::vector<PieceLayout> pieces_;
  float length_ = 0.f;
  glm::vec3 min_{0.f};
  glm::vec3 max_{0.f};
};

}  // namespace levels
