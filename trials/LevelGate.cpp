/*
 * Judges whether levels can be driven and prints the evidence. A verdict first measures the built
 * level and checks its respawn poses, then drives each player car over it with CarTrial, and last
 * looks for pickups that no car touched; an empty list of problems is a pass. The run loads all
 * the files before judging the first, takes the verdicts from this process or from one child per
 * level, and reduces them to a single exit code.
 */
#include "trials/LevelGate.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <optional>
#include <sstream>

#include "cars/CarCatalog.h"
#include "platform/vehicle/ProvingGround.h"
#include "scenes/levels/TrackBuilder.h"
#include "trials/CarTrial.h"
#include "trials/ChildRuns.h"
#include "trials/LevelFiles.h"
#include "trials/RespawnClearance.h"

namespace trials {
namespace {

// Lower than LevelFiles::kBroken (2), so when codes are merged by maximum a broken file outranks a
// failed level.
constexpr int kFailed = 1;

// A pattern with one placeholder leaves b unused, which printf allows. Text beyond 63 characters
// is cut off.
std::string format(const char* pattern, double a, double b = 0.0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// The maximum is taken per axis: half extents (1.0, 0.7, 2.1) and (0.9, 0.8, 2.3) give (1.0, 0.8,
// 2.3). The box may match no single car, but each of them fits in it, so one respawn check serves
// them all.
glm::vec3 largestCar() {
  glm::vec3 half(0.f);
  for (const vehicle::CarTuning& car : cars::CarCatalog::playerCars()) half = glm::max(half, car.halfExtents);
  return half;
}

// The parts of the built level the gate reports on, read from a world of its own.
struct LevelFacts {
  float length = 0.f;
  int checkpoints = 0;
  size_t pickups = 0;
  std::vector<RespawnProblem> respawns;
};

LevelFacts factsOf(const levels::LevelSpec& level, int number) {
  LevelFacts facts;
  // The track lives in this ground's scene, so what the gate needs is copied out before the ground
  // goes at the end of the function.
  vehicle::ProvingGround ground([&](engine::Scene& scene) {
    const levels::BuiltTrack track = levels::buildTrack(scene, level, levels::TrackLook::standard(), number);
    facts.length = track.length;
    facts.checkpoints = static_cast<int>(track.checkpointDistances.size());
    facts.pickups = track.root->findChild("Pickups")->children().size();
    facts.respawns = RespawnClearance::check(track, largestCar());
  });
  return facts;
}

// The piece each pickup stands on, in the order the level places them.
std::vector<size_t> pickupPieces(const levels::LevelSpec& level) {
  std::vector<size_t> pieces;
  // Adds the piece's number, counted from 1, once per pickup on it: pieces with 0, 2 and 1 pickups
  // give 2, 2, 3.
  for (size_t i = 0; i < level.pieces.size(); ++i) pieces.insert(pieces.end(), level.pieces[i].nitro.size(), i + 1);
  return pieces;
}

}  // namespace

LevelVerdict LevelGate::verify(const levels::LevelSpec& level, int number) {
  LevelVerdict verdict;
  const std::string where = "level " + std::to_string(number);
  // Checkpoint 0 in these messages stands for the spawn point.
  auto problem = [&](int checkpoint, const std::string& reason) {
    verdict.problems.push_back(where + ", checkpoint " + std::to_string(checkpoint) + ": " + reason);
  };
  const LevelFacts facts = factsOf(level, number);
  for (const RespawnProblem& p : facts.respawns) problem(p.checkpoint, p.reason);

  std::ostringstream table;
  table << where << " \"" << level.name << "\": " << format("%.0f m", facts.length) << ", " << facts.checkpoints
        << " checkpoints, " << facts.pickups << " nitro pickups\n";
  table << "  car          from the start   slowest leg from a respawn   falls\n";
  // Gathered over all cars and all their drives: a pickup passes if a single car touched it once.
  std::set<size_t> reached;
  for (const vehicle::CarTuning& car : cars::CarCatalog::playerCars()) {
    const CarTrial trial = CarTrial::drive(level, number, car);
    char row[160];
    const std::string finish = trial.finish ? format("%.1f s", *trial.finish) : "no finish";
    // slowestLeg stays 0 when no leg from a respawn was completed, and the column then shows a
    // dash.
    const std::string leg = trial.slowestLeg > 0 ? "checkpoint " + std::to_string(trial.slowestLeg) + format(", %.1f s", trial.slowestLegSeconds) : "-";
    std::snprintf(row, sizeof row, "  %-12s %14s   %-26s   %5d\n", trial.car.c_str(), finish.c_str(), leg.c_str(),
                  trial.falls);
    table << row;
    for (const TrialProblem& p : trial.problems) problem(p.checkpoint, p.reason);
    reached.insert(trial.pickups.begin(), trial.pickups.end());
  }
  const std::vector<size_t> pieces = pickupPieces(level);
  // Index i means the same pickup in the trials, in pieces and in the built level, since all three
  // follow the order of placement. The message counts from 1.
  for (size_t i = 0; i < facts.pickups; ++i)
    if (!reached.count(i))
      verdict.problems.push_back(where + ": nitro pickup " + std::to_string(i + 1) +
                                 (i < pieces.size() ? " (piece " + std::to_string(pieces[i]) + ")" : std::string()) +
                                 " is never reached");
  for (const std::string& p : verdict.problems) table << "  " << p << "\n";
  table << where << (verdict.problems.empty() ? ": passed\n" : ": FAILED\n");
  verdict.table = table.str();
  return verdict;
}

int LevelGate::run(const levels::LevelRoster& roster, const std::vector<int>& numbers, int jobs, std::ostream& out,
                   std::ostream& errors) {
  std::optional<LevelFiles> files = LevelFiles::load(roster, numbers, errors);
  if (!files) return LevelFiles::kBroken;
  int code = 0;
  std::vector<std::string> failed;
  std::optional<std::vector<ChildRun>> children;
  // Each child is given a single level, so it verifies that level itself and starts no further
  // processes.
  if (jobs > 1 && files->size() > 1) {
    std::vector<std::vector<std::string>> arguments;
    for (const LevelFiles::Entry& entry : files->entries())
      arguments.push_back({"--verify-levels", std::to_string(entry.number)});
    children = ChildRuns::run(arguments, jobs);
  }
  for (size_t i = 0; i < files->size(); ++i) {
    const LevelFiles::Entry& entry = files->entries()[i];
    bool passed = false;
    if (children) {
      out << (*children)[i].output;
      // A child that did not end normally reports -1, which the maximum would ignore; it is
      // counted as a failure instead. Codes 0, -1 and 0 therefore give 1.
      code = std::max(code, (*children)[i].exitCode < 0 ? kFailed : (*children)[i].exitCode);
      passed = (*children)[i].exitCode == 0;
    } else {
      const LevelVerdict verdict = verify(entry.spec, entry.number);
      out << verdict.table;
      passed = verdict.problems.empty();
      if (!passed) code = std::max(code, kFailed);
    }
    out.flush();
    if (!passed) failed.push_back(std::to_string(entry.number));
  }
  // A run over one level prints no tally, so the children's output carries none and the sum
  // appears once, at the end.
  if (files->size() > 1) {
    out << "\n" << files->size() - failed.size() << " of " << files->size() << " levels passed";
    if (!failed.empty()) {
      out << "; failed:";
      for (const std::string& n : failed) out << " " << n;
    }
    out << "\n";
  }
  return code;
}

}  // namespace trials
