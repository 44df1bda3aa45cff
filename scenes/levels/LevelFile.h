#pragma once
// A level as its file describes it: an ordered list of track pieces, each
// with what sits on it (a checkpoint at its start, nitro pickups, a zone,
// props, an instant-fail volume). The track builder turns it into objects.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace levels {

enum class PieceKind { Straight, Ramp, Kicker, Curve, Gap, Beam };

enum class PropKind { Cylinder, Hammer, Sign };

struct PropSpec {
  PropKind kind = PropKind::Cylinder;
  float at = 0.5f;    // along the piece, 0 start .. 1 end
  float side = 0.f;   // across the road, -1 left edge .. 1 right edge
  float rotationSpeed = 1.5f;  // cylinders: degrees per second
};

struct PieceSpec {
  PieceKind kind = PieceKind::Straight;
  float length = 20.f;
  float width = 10.f;
  float rise = 0.f;     // ramps, kickers and curves: height gained (negative: down); gaps: landing height
  float angle = 0.f;    // curves: degrees turned, positive to the right
  float radius = 30.f;  // curves: of the centre line
  float bank = 0.f;     // curves: degrees the road leans into the turn
  bool checkpoint = false;           // a checkpoint across the start of the piece
  std::vector<float> nitro;          // pickups along the piece, 0..1
  std::optional<std::string> zone;   // "LowSpeedCollider", "CameraHighPoint" or "AwayNow" over the piece
  std::optional<float> failVolume;   // an instant-fail volume at this point along the piece
  std::vector<PropSpec> props;
};

// How a level looks beyond its pieces: its sky and fog, and the colours of
// its road, kerbs, structure and the ground far below. The file may give any
// of them; the rest keep these.
struct LevelLook {
  glm::vec3 skyTop{0.22f, 0.45f, 0.85f};
  glm::vec3 skyHorizon{0.78f, 0.86f, 0.95f};
  glm::vec3 fog{0.78f, 0.86f, 0.95f};
  float fogStart = 250.f;  // metres from the camera
  float fogEnd = 900.f;
  glm::vec3 road{0.34f, 0.35f, 0.38f};
  glm::vec3 kerb{0.85f, 0.1f, 0.1f};  // the coloured stripes; the others are white
  glm::vec3 structure{0.66f, 0.67f, 0.72f};
  glm::vec3 ground{0.3f, 0.46f, 0.24f};
  glm::vec3 shade{0.55f};  // the light everything gets where the level races without its sun
};

// A level beyond any of these is refused: they lie far past any track worth
// racing, and they keep building one quick. Together with the range of every
// number in the file they keep every point of the track finite.
inline constexpr size_t kMostPieces = 1000;
inline constexpr size_t kMostPickups = 1000;   // nitro pickups on the whole track
inline constexpr size_t kMostProps = 500;
inline constexpr float kLongestTrack = 20000.f;  // metres of centre line

struct LevelSpec {
  std::string name;
  LevelLook look;
  glm::vec3 start{0.f, 40.f, 0.f};  // where the first piece begins
  float heading = 0.f;              // degrees about Y, 0 along +Z
  // How hard the computer-driven opponents push on this level: 1 drives as
  // the player's autopilot does; more dares more in curves, brakes later and
  // pulls harder. The levels set it from measured races.
  float opponentPace = 1.f;
  std::vector<PieceSpec> pieces;
};

// Reads and checks a level file. On a mistake returns nothing and fills
// `error` with one line naming the file, the piece and the problem.
std::optional<LevelSpec> loadLevel(const std::filesystem::path& file, std::string& error);
std::optional<LevelSpec> parseLevel(const std::string& text, const std::string& fileName, std::string& error);

const char* pieceKindName(PieceKind kind);

}  // namespace levels
