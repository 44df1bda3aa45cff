// Level files are outside input: players edit them and share them. Whatever
// the bytes, the reader either refuses them with a message or gives a level
// whose centre line, waypoints and jumps are finite and in track order, as the
// track builder and the computer drivers take them on trust.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// isfinite refuses NaN as well as both infinities.
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const levels::TrackFrame& f) {
  return finite(f.position) && finite(f.forward) && finite(f.right) && finite(f.up);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input has no terminating zero and may hold zero bytes, so the length is passed along.
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto level = levels::parseLevel(text, "fuzz.json", error);
  if (!level) {
    // A refusal is a valid outcome, but its message must be usable: prefixed with the name given
    // to parseLevel and kept to one line.
    FUZZ_CHECK(error.rfind("level file fuzz.json: ", 0) == 0, "a refusal names the file");
    FUZZ_CHECK(error.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  FUZZ_CHECK(level->pieces.size() >= 2, "an accepted track has two pieces at least");

  const levels::TrackLayout layout = levels::TrackLayout::build(*level);
  // The loops below use one index for both lists, which needs them to be equally long.
  FUZZ_CHECK(layout.pieces().size() == level->pieces.size(), "every piece is laid out");
  FUZZ_CHECK(std::isfinite(layout.length()) && layout.length() > 0.f, "the track has a length");
  FUZZ_CHECK(finite(layout.boundsMin()) && finite(layout.boundsMax()), "the bounds are finite");
  // Starting below zero lets a first sample at 0 pass. Equal distances are allowed, while a NaN
  // distance fails the comparison.
  float previous = -1.f;
  for (const levels::TrackSample& sample : layout.samples()) {
    FUZZ_CHECK(finite(sample.frame), "every sample of the centre line is finite");
    FUZZ_CHECK(sample.distance >= previous, "samples run in track order");
    FUZZ_CHECK(sample.piece >= 0 && static_cast<size_t>(sample.piece) < level->pieces.size(),
               "a sample belongs to a piece");
    previous = sample.distance;
  }
  for (size_t i = 0; i < layout.pieces().size(); ++i) {
    const levels::PieceLayout& piece = layout.pieces()[i];
    FUZZ_CHECK(finite(piece.start) && finite(piece.end), "pieces start and end somewhere");
    FUZZ_CHECK(piece.firstSample <= piece.lastSample && piece.lastSample < layout.samples().size(),
               "a piece's samples exist");
    // A piece with a single sample is exempt, since pieceAt may name another piece at that
    // distance.
    FUZZ_CHECK(layout.pieceAt(piece.startDistance) == i || piece.firstSample == piece.lastSample,
               "a piece's start belongs to it");
    // A jump speed is asked of gaps alone, and it must be above zero.
    if (level->pieces[i].kind == levels::PieceKind::Gap) {
      const float speed = layout.jumpSpeed(*level, i);
      FUZZ_CHECK(std::isfinite(speed) && speed > 0.f, "a gap has a speed to jump it at");
    }
  }
  // Covers both ends, the middle and a step beyond each end: for a track of length 100 that is -1,
  // 0, 50, 100 and 101. Lookups outside the track must still give a valid piece and a finite
  // frame.
  for (float d : {-1.f, 0.f, layout.length() * 0.5f, layout.length(), layout.length() + 1.f}) {
    FUZZ_CHECK(layout.pieceAt(d) < level->pieces.size(), "every distance falls on a piece");
    FUZZ_CHECK(finite(layout.frameAtDistance(*level, d)), "the frame at a distance is finite");
  }
  // A target speed of zero is refused too, as is an empty path.
  const auto waypoints = layout.waypoints(*level);
  FUZZ_CHECK(!waypoints.empty(), "the drivers get a path");
  for (const levels::TrackWaypoint& w : waypoints)
    FUZZ_CHECK(finite(w.position) && std::isfinite(w.targetSpeed) && w.targetSpeed > 0.f,
               "waypoints are finite and can be driven at");
  return 0;
}
