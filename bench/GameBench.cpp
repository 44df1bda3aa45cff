// What the game binary itself does, run as a player or a tool runs it: a
// headless autopilot race on every level from start to finish (times real
// time, peak memory), the same race drawn at 1280x720 on Mesa's software
// renderer on every level (frame times from the game's own --frame-stats,
// draw calls, peak memory beside a bare GL context's), start-up, and races
// run in parallel, one per core, for the level gate and the balance table.
//
// Drawn runs go to the X display in DISPLAY when there is one (a 1280x720
// Xvfb, where the game fills the screen), else to SDL's offscreen driver.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetFolder.h"
#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "bench/GameProcess.h"
#include "scenes/levels/LevelRoster.h"

namespace {

// The parallel races sample the first levels; headless and drawn races run them all.
constexpr int kSampleLevels = 3;
// A drawn frame swings with the machine's load: each level is drawn this
// many times, and the figures are the median and the best of the runs.
constexpr int kDrawnTrials = 3;
// A headless race takes a fraction of a second, and one run swings with
// whatever else the machine does: each level races this many times, and
// the figures are the median and the best.
constexpr size_t kHeadlessTrials = 10;
constexpr const char* kOffscreen = "SDL_VIDEODRIVER=offscreen";

bool onXDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

std::vector<std::string> drawnEnvironment() {
  return {onXDisplay() ? "SDL_VIDEODRIVER=x11" : kOffscreen};
}

std::string script(const char* name) { return std::string(GD_BENCH_SCRIPTS) + "/" + name; }

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nlohmann::json::object();
  return nlohmann::json::parse(in, nullptr, false);
}

// Settings for drawn runs: no waiting for a display that is not there; on a
// display, full screen, as a window would be fitted within the display.
std::filesystem::path drawnSettings(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "settings.json";
  std::ofstream(file) << (onXDisplay() ? R"({"vsync": false, "fullscreen": true})" : R"({"vsync": false})");
  return file;
}

// One race of the game binary in a folder of its own.
struct Race {
  ProcessResult process;
  std::vector<double> raceFrameMs;  // the frames between the start dump and the end dump
  double raceGameSeconds = 0.0;
  nlohmann::json stats;
  nlohmann::json end;  // the state dump at the end
};

ProcessRun raceRun(int level, bool drawn, const std::filesystem::path& folder) {
  std::vector<std::string> command{gameBinary(), "--seed", "1", "--level", std::to_string(level), "--prefs-dir",
                                   (folder / "prefs").string(), "--frame-stats", (folder / "frames.json").string()};
  if (drawn) {
    command.insert(command.end(), {"--settings", drawnSettings(folder).string(), "--script", script("race_windowed.gdscript")});
    return {command, folder, drawnEnvironment()};
  }
  command.insert(command.end(), {"--headless", "--script", script("race_headless.gdscript")});
  return {command, folder, {}};
}

Race readRace(const ProcessResult& process, const std::filesystem::path& folder) {
  Race race{process, {}, 0.0, readJson(folder / "frames.json"), readJson(folder / "race-end.json")};
  const nlohmann::json start = readJson(folder / "race-start.json");
  if (!race.stats.contains("frameMs") || !race.stats.contains("gameMs") || !start.contains("frame") ||
      !race.end.contains("frame"))
    return race;
  const auto& frames = race.stats["frameMs"];
  const auto& game = race.stats["gameMs"];
  // Frame k's figures are entry k - 1. The race is timed over the frames
  // between the two dumps, whose own frames also write a whole scene's state
  // to disk: that is the script's work, not the race's.
  for (long k = start["frame"].get<long>() + 1; k < race.end["frame"].get<long>(); ++k) {
    if (k < 1 || k > static_cast<long>(frames.size()) || k > static_cast<long>(game.size())) continue;
    race.raceFrameMs.push_back(frames[k - 1].get<double>());
    race.raceGameSeconds += game[k - 1].get<double>() / 1e3;
  }
  return race;
}

Race runRace(int level, bool drawn) {
  const std::filesystem::path folder = freshFolder("gravadrome-bench-race");
  const ProcessResult process = runProcess(raceRun(level, drawn, folder));
  Race race = readRace(process, folder);
  std::filesystem::remove_all(folder);
  return race;
}

double sum(const std::vector<double>& values) {
  double total = 0.0;
  for (double v : values) total += v;
  return total;
}

double rank(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(at, 1, values.size()) - 1];
}

double median(std::vector<double> values) { return rank(std::move(values), 0.5); }
double best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void headlessRaces(std::vector<BenchFigure>& figures) {
  const int levels = levels::LevelRoster::scan(findAssetFolder() / "levels").count();
  for (int level = 1; level <= levels; ++level) {
    const std::string name = "game_race_level" + std::to_string(level);
    std::vector<double> speeds;
    Race last;
    for (size_t trial = 0; trial < kHeadlessTrials; ++trial) {
      Race race = runRace(level, false);
      if (race.process.exitCode != 0 || race.raceFrameMs.empty()) {
        std::fprintf(stderr, "%s: the headless race did not finish (exit %d)\n", name.c_str(), race.process.exitCode);
        break;
      }
      speeds.push_back(race.raceGameSeconds / (sum(race.raceFrameMs) / 1e3));
      last = std::move(race);
    }
    if (speeds.size() < kHeadlessTrials) continue;
    figures.push_back({name + "_headless_speed", median(speeds), "x real time"});
    figures.push_back({name + "_headless_speed_best", *std::max_element(speeds.begin(), speeds.end()), "x real time"});
    figures.push_back({name + "_headless_game_seconds", last.raceGameSeconds, "s"});
    figures.push_back({name + "_headless_peak_memory", last.process.peakMiB, "MiB"});
  }
}

// A window's GL context and nothing else, as the yardstick of drawn memory.
double bareGlContextMiB() {
  const std::filesystem::path folder = freshFolder("gravadrome-bench-gl");
  const ProcessResult bare =
      runProcess({{thisProgram(), "--bare-gl-context"}, folder, drawnEnvironment()});
  std::filesystem::remove_all(folder);
  return bare.exitCode == 0 ? bare.peakMiB : 0.0;
}

void drawnRaces(std::vector<BenchFigure>& figures) {
  const double bare = bareGlContextMiB();
  if (bare <= 0.0) {
    std::fprintf(stderr, "drawn races skipped: no GL context here\n");
    return;
  }
  figures.push_back({"bare_gl_context_peak_memory", bare, "MiB"});
  const int levelCount = levels::LevelRoster::scan(findAssetFolder() / "levels").count();
  for (int level = 1; level <= levelCount; ++level) {
    const std::string name = "game_race_level" + std::to_string(level) + "_1280x720";
    std::vector<double> medians, p95s, ratios, worsts, calls, memory;
    for (int trial = 0; trial < kDrawnTrials; ++trial) {
      const Race race = runRace(level, true);
      if (race.process.exitCode != 0 || race.raceFrameMs.empty()) {
        std::fprintf(stderr, "%s: the drawn race did not run (exit %d)\n", name.c_str(), race.process.exitCode);
        continue;
      }
      medians.push_back(rank(race.raceFrameMs, 0.5));
      p95s.push_back(rank(race.raceFrameMs, 0.95));
      ratios.push_back(p95s.back() / medians.back());
      worsts.push_back(*std::max_element(race.raceFrameMs.begin(), race.raceFrameMs.end()));
      calls.push_back(race.stats.value("drawCalls", 0.0));
      memory.push_back(race.process.peakMiB);
    }
    if (medians.empty()) continue;
    figures.push_back({name + "_frame_median", median(medians), "ms"});
    figures.push_back({name + "_frame_median_best", best(medians), "ms"});
    figures.push_back({name + "_frame_p95", median(p95s), "ms"});
    figures.push_back({name + "_frame_p95_over_median", median(ratios), "x"});
    figures.push_back({name + "_frame_worst", median(worsts), "ms"});
    figures.push_back({name + "_draw_calls", median(calls), "calls"});
    figures.push_back({name + "_peak_memory", median(memory), "MiB"});
    figures.push_back({name + "_memory_over_bare_gl", median(memory) - bare, "MiB"});
  }
}

void startUp(std::vector<BenchFigure>& figures) {
  constexpr int kTrials = 5;
  const std::filesystem::path folder = freshFolder("gravadrome-bench-start");
  const std::string prefs = (folder / "prefs").string();
  const double headless = medianOfTrials(kTrials, [&] {
    return runProcess({{gameBinary(), "--headless", "--frames", "1", "--prefs-dir", prefs}, folder, {}}).wallSeconds;
  });
  figures.push_back({"startup_headless_start_to_exit", headless * 1e3, "ms"});
  const std::string stats = (folder / "frames.json").string();
  const std::string settings = drawnSettings(folder).string();
  std::vector<double> firstFrame, whole;
  for (int i = 0; i < kTrials; ++i) {
    const ProcessResult run = runProcess(
        {{gameBinary(), "--frames", "1", "--prefs-dir", prefs, "--settings", settings, "--frame-stats", stats},
         folder,
         {kOffscreen}});
    if (run.exitCode != 0) break;
    firstFrame.push_back(readJson(stats).value("firstFrameSeconds", 0.0));
    whole.push_back(run.wallSeconds);
  }
  if (!firstFrame.empty()) {
    figures.push_back({"startup_windowed_first_frame", rank(firstFrame, 0.5) * 1e3, "ms"});
    figures.push_back({"startup_windowed_start_to_exit", rank(whole, 0.5) * 1e3, "ms"});
  }
  std::filesystem::remove_all(folder);
}

// One headless race per core, the levels in turn; the same level must end
// the same way in every process.
void parallelRaces(std::vector<BenchFigure>& figures) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<ProcessRun> runs;
  std::vector<std::filesystem::path> folders;
  for (int i = 0; i < cores; ++i) {
    folders.push_back(freshFolder("gravadrome-bench-parallel"));
    runs.push_back(raceRun(1 + i % kSampleLevels, false, folders.back()));
  }
  const Stopwatch wall;
  const std::vector<ProcessResult> results = runProcesses(runs);
  const double seconds = wall.seconds();
  bool identical = true;
  int finished = 0;
  std::vector<nlohmann::json> endOf(kSampleLevels + 1);
  for (int i = 0; i < cores; ++i) {
    const Race race = readRace(results[i], folders[i]);
    std::filesystem::remove_all(folders[i]);
    if (results[i].exitCode != 0 || !race.end.contains("cars")) continue;
    ++finished;
    nlohmann::json& first = endOf[1 + i % kSampleLevels];
    if (first.is_null())
      first = race.end["cars"];
    else
      identical = identical && first == race.end["cars"];
  }
  figures.push_back({"parallel_races", static_cast<double>(cores), "races"});
  figures.push_back({"parallel_races_finished", static_cast<double>(finished), "races"});
  figures.push_back({"parallel_races_per_minute", finished * 60.0 / seconds, "races/min"});
  figures.push_back({"parallel_races_identical_per_level", identical && finished == cores ? 1.0 : 0.0, "yes"});
}

void runGameBenchmarks(std::vector<BenchFigure>& figures) {
  headlessRaces(figures);
  startUp(figures);
  parallelRaces(figures);
}

const BenchRegistrar kRegistrar("game", runGameBenchmarks);
// Apart, as it takes minutes and wants a display of its own.
const BenchRegistrar kDrawnRegistrar("drawn", drawnRaces);

}  // namespace
