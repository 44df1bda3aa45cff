// What a big level costs to load: the track of a synthetic level built into a
// scene and its first frame run (the colliders join the physics world then),
// at a quarter, a half and all of the most pieces a level file may hold. The
// cost per piece stays about the same when loading grows linearly.
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackBuilder.h"

namespace {

// Gentle bends both ways between straights that carry two pickups each, a
// prop on every other one, and checkpoints, fail volumes and zones here and there.
levels::LevelSpec syntheticLevel(size_t pieces) {
  levels::LevelSpec level;
  level.name = "bench";
  level.pieces.emplace_back();
  for (size_t i = 0; i + 2 < pieces; ++i) {
    levels::PieceSpec piece;
    if (i % 2 == 0) {
      piece.kind = levels::PieceKind::Curve;
      piece.angle = i % 4 == 0 ? 20.f : -20.f;
      piece.radius = 40.f;
      piece.length = 20.f * 3.14159265f / 180.f * piece.radius;
    } else {
      piece.length = 19.f;
      piece.nitro = {0.3f, 0.7f};
      if (i % 4 == 1) piece.props.push_back({});
    }
    piece.checkpoint = i % 8 == 1;
    if (i % 16 == 3) piece.failVolume = 0.5f;
    if (i % 32 == 5) piece.zone = "CameraHighPoint";
    level.pieces.push_back(piece);
  }
  level.pieces.emplace_back();
  return level;
}

// Milliseconds from an empty engine to the first frame run on the built track.
double loadMs(const levels::LevelSpec& level) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  engine.registerScene(0, "level", [&level](engine::Scene& scene) { levels::buildTrack(scene, level, 1); });
  const Stopwatch watch;
  engine.loadSceneNow(0);
  clock.advance(1.0 / 60.0);
  engine.frame();
  return watch.seconds() * 1e3;
}

void runLevelBenchmarks(std::vector<BenchFigure>& figures) {
  for (const size_t pieces : {levels::kMostPieces / 4, levels::kMostPieces / 2, levels::kMostPieces}) {
    const levels::LevelSpec level = syntheticLevel(pieces);
    const double ms = medianOfTrials(3, [&] { return loadMs(level); });
    const std::string name = "level_load_" + std::to_string(pieces) + "_pieces";
    figures.push_back({name, ms, "ms"});
    figures.push_back({name + "_per_piece", ms * 1e3 / static_cast<double>(pieces), "us"});
  }
}

const BenchRegistrar kRegistrar("level", runLevelBenchmarks);

}  // namespace
