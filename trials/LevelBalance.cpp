/*
 * Races each level over a fixed range of seeds and prints the tallies as table rows. Levels are
 * raced in this process one by one, or handed to child processes that each print the table of a
 * single level. If the children cannot be started, the work falls back to this process, with the
 * same rows in the same order.
 */
#include "trials/LevelBalance.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "cars/CarCatalog.h"
#include "platform/audio/ClipLibrary.h"
#include "scenes/GameAssets.h"
#include "trials/BalanceRace.h"
#include "trials/ChildRuns.h"
#include "trials/LevelFiles.h"

namespace trials {
namespace {

// Padded to three digits so the columns line up: 1 of 3 gives " 33 %". A total of 0 gives 0
// instead of a division by zero.
std::string percent(int count, int of) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f %%", of > 0 ? 100.0 * count / of : 0.0);
  return text;
}

}  // namespace

std::string LevelBalance::header() {
  return "level  name                 races   1st     2nd     lost  (fail volume)   opponents finished   median time\n";
}

std::string LevelBalance::level(const levels::LevelRoster& roster, int number, const std::string& name, int seeds) {
  // Silent clips: a headless race hears nothing, and synthesising them is the slow part of a race.
  const audio::ClipLibrary clips(audio::ClipLibrary::Sound::Silent);
  const GameAssets assets{clips, roster};
  const auto& playerCars = cars::CarCatalog::playerCars();
  const int vehicles = static_cast<int>(playerCars.size());
  int first = 0, second = 0, lost = 0, instantFails = 0;
  std::array<int, 2> opponentsIn{};
  std::vector<int> firstsByCar(playerCars.size(), 0), racesByCar(playerCars.size(), 0);
  std::vector<double> times;
  for (int seed = 1; seed <= seeds; ++seed) {
    // With four cars, seeds 1 to 4 take cars 0 to 3 and seed 5 starts over at car 0. A seed count
    // that is not a multiple of the number of cars gives the first cars one race more, which is
    // why races are counted per car too.
    const int vehicle = (seed - 1) % vehicles;
    const BalanceOutcome race = BalanceRace::run(assets, number, vehicle, static_cast<uint64_t>(seed));
    ++racesByCar[static_cast<size_t>(vehicle)];
    if (race.place == 1) {
      ++first;
      ++firstsByCar[static_cast<size_t>(vehicle)];
    } else if (race.place == 2) {
      ++second;
    } else {
      // Place 0 also covers a race that was still undecided when its time ran out.
      ++lost;
      if (race.instantFail) ++instantFails;
    }
    for (size_t i = 0; i < 2; ++i) opponentsIn[i] += race.opponentFinished[i] ? 1 : 0;
    // Lost races add their time too if the car reached the line, so the median is not one of wins
    // alone.
    if (race.playerSeconds) times.push_back(*race.playerSeconds);
  }
  std::sort(times.begin(), times.end());
  char row[256];
  // With an even count this is the upper of the two middle times: of four, the third. Adding 0.5
  // before the cut rounds to whole seconds, so 83.6 becomes 84.
  const std::string median = times.empty() ? "-" : std::to_string(static_cast<int>(times[times.size() / 2] + 0.5)) + " s";
  const std::string inFailVolumes = "(" + std::to_string(instantFails) + ")";
  std::snprintf(row, sizeof row, "%5d  %-20s %6d  %s   %s   %s  %-15s %s / %s        %8s\n", number, name.c_str(),
                seeds, percent(first, seeds).c_str(), percent(second, seeds).c_str(), percent(lost, seeds).c_str(),
                inFailVolumes.c_str(), percent(opponentsIn[0], seeds).c_str(), percent(opponentsIn[1], seeds).c_str(),
                median.c_str());
  std::string rows = row;
  rows += "       first places by car:";
  for (size_t car = 0; car < playerCars.size(); ++car)
    rows += " " + playerCars[car].name + " " + std::to_string(firstsByCar[car]) + "/" + std::to_string(racesByCar[car]);
  return rows + "\n";
}

int LevelBalance::run(const levels::LevelRoster& roster, const std::vector<int>& numbers, int seeds, int jobs,
                      std::ostream& out, std::ostream& errors) {
  std::optional<LevelFiles> files = LevelFiles::load(roster, numbers, errors);
  if (!files) return LevelFiles::kBroken;
  std::optional<std::vector<ChildRun>> children;
  if (jobs > 1 && files->size() > 1) {
    std::vector<std::vector<std::string>> arguments;
    // A child gets one level number, so it finds a single file and races it itself instead of
    // starting children of its own.
    for (const LevelFiles::Entry& entry : files->entries())
      arguments.push_back({"--balance", std::to_string(entry.number), "--seeds", std::to_string(seeds)});
    children = ChildRuns::run(arguments, jobs);
  }
  out << header();
  for (size_t i = 0; i < files->size(); ++i) {
    const LevelFiles::Entry& entry = files->entries()[i];
    if (!children) {
      out << level(roster, entry.number, entry.spec.name, seeds);
    } else {
      // Each child prints a table of its own level: its rows go under the one header.
      std::string rows = (*children)[i].output;
      // The header is cut only where it stands at the very start; other output passes through
      // unchanged.
      if (rows.rfind(header(), 0) == 0) rows.erase(0, header().size());
      out << rows;
    }
    out.flush();
  }
  // Lost races do not affect the exit code: the table is a measurement, not a test.
  return 0;
}

}  // namespace trials
