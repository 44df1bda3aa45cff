/*
 * Builds the engine with the services around it and drives it one shown frame at a time. create()
 * makes the object and then its display, which frame(), handleEvent() and the screenshot callback
 * all need. The caller goes on with attachScript(), start(), then frame() and keepRunning() in
 * turn, and finish(). Of the listeners added here the devices come first, then the display, the
 * script runner, the input stage and the UI.
 */
#include "app/GameRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <SDL.h>

#include "app/AssetFolder.h"
#include "app/automation/ScriptParser.h"
#include "platform/android/ShareSheet.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "scenes/RewardParts.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"

namespace {

// An explicit folder wins, then SDL's, then the working folder, so the caller gets a path in each
// case.
std::filesystem::path preferenceFolder(const Options& options) {
  if (options.prefsDir) return *options.prefsDir;
  // SDL's per-user folder; it needs no SDL_Init.
  std::unique_ptr<char, void (*)(void*)> path(SDL_GetPrefPath("Gravadrome", "gravadrome"), SDL_free);
  if (path) return path.get();
  engine::Log::warning("no per-user preference folder; progress is kept in the working folder");
  return std::filesystem::current_path();
}

bool readScript(const std::filesystem::path& file, std::vector<automation::ScriptCommand>& commands) {
  const std::string name = file.string();
  // A folder opens as a stream that reads nothing: it would run as an empty script.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    std::fprintf(stderr, "gravadrome: cannot read script %s: it is a folder\n", name.c_str());
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "gravadrome: cannot read script %s\n", name.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  automation::ParseResult parsed = automation::parseScript(text.str(), name);
  for (const auto& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
  // Refuses the whole script after printing its errors; `commands` is changed only on success.
  if (!parsed.ok()) return false;
  commands = std::move(parsed.commands);
  return true;
}

}  // namespace

// Members are made in the order the class declares them, not the order of this list, so the engine
// stands before those built on it. The screenshot callback reads display_ only when called; the
// pointer is still null here and create() fills it in.
GameRun::GameRun(const Options& options, const Settings& settings, const engine::Clock& clock, uint64_t seed,
                 const ui::Font& font)
    : options_(options),
      settings_(settings),
      // Headless runs hear nothing: they synthesise no sound and open no device.
      clips_(options.headless ? audio::ClipLibrary::Sound::Silent : audio::ClipLibrary::Sound::Synthesised),
      assets_{clips_, levels::LevelRoster::scan(findAssetFolder() / "levels")},
      engine_(clock, seed),
      advertising_(engine_, {.loadSeconds = settings.videoLoadSeconds,
                             .failureRate = settings.videoFailureRate,
                             .seed = static_cast<uint64_t>(settings.videoSeed)}),
      pauseFeed_(engine_, mixer_),
      inputStage_(engine_, input_),
      ui_(engine_, input_, font),
      devices_(engine_, input_, ui_, [this](const std::string& file) { return display_->screenshot(file); }),
      clock_(clock),
      lastShown_(clock.now()) {
  // One folder serves both the preference store and the saved replays, so --prefs-dir style
  // isolation covers both.
  const std::filesystem::path folder = preferenceFolder(options);
  engine_.setPreferenceStore(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::fileInFolder(folder)));
  replays_.setFolder(folder);
  engine_.services().provide(replays_);
  // The virtual clock's frames are as long as asked for, never a stall to cut short.
  engine_.time().setCatchUp(options.headless);
  if (!options.headless) mixer_.openDevice();
  engine_.services().provide(mixer_);
  engine_.services().provide(input_);
  engine_.services().provide(settings_);
  // The one object is registered under its interface and, on the next line, under its own type;
  // the destructor has to withdraw both.
  engine_.services().provide<ads::RewardedVideoSdk>(advertising_);
  engine_.services().provide(advertising_);
  // Headless runs open no browser and no share sheet: they only remember what was asked.
  if (options.headless) {
    engine_.service<android::UrlOpener>().setOpensForReal(false);
    engine_.service<android::ShareSheet>().setSharesForReal(false);
  }
  // Script fingers go in ahead of the input stage, so they count in the frame they are made.
  engine_.addFrameListener(devices_);
  registerGameScenes(engine_, assets_);
}

std::unique_ptr<GameRun> GameRun::create(const Options& options, const Settings& settings, const engine::Clock& clock,
                                         uint64_t seed, const ui::Font& font, std::string& error) {
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<GameRun> run(new GameRun(options, settings, clock, seed, font));
  if (options.headless) {
    run->display_ = Display::headless(run->engine_, run->ui_);
  } else {
    run->display_ = Display::openWindow(run->engine_, run->ui_, error);
    if (!run->display_) return nullptr;
    // Gives the input its first window size; from then on Display::handleEvent passes on each
    // change.
    int w = 0, h = 0;
    SDL_GetWindowSize(run->display_->window()->sdlWindow(), &w, &h);
    run->input_.setWindowSize({static_cast<float>(w), static_cast<float>(h)});
  }
  return run;
}

// The input also goes to the display, which writes a changed window size back into it.
void GameRun::handleEvent(const SDL_Event& event) {
  input_.handleEvent(event);
  display_->handleEvent(event, input_);
}

GameRun::~GameRun() {
  // The SDK goes before the engine: nothing torn down with the scenes may reach it.
  engine_.services().withdraw<ads::RewardedVideoSdk>();
  engine_.services().withdraw<ads::SimulatedRewardedVideoSdk>();
  // A run can end before start(), after a bad script or a failed window, so some of these
  // listeners may never have been added. The display removes its own.
  engine_.removeFrameListener(devices_);
  engine_.removeFrameListener(inputStage_);
  engine_.removeFrameListener(ui_);
  if (runner_) engine_.removeFrameListener(*runner_);
}

bool GameRun::attachScript() {
  // A script file takes precedence over standard input. The runner made here takes no part in
  // frames until start() adds it as a listener.
  if (options_.script) {
    std::vector<automation::ScriptCommand> commands;
    if (!readScript(*options_.script, commands)) return false;
    runner_ = std::make_unique<automation::ScriptRunner>(engine_, devices_, options_.script->string());
    runner_->append(std::move(commands));
    // A file is appended whole, so the runner is told at once that nothing more will come.
    runner_->closeInput();
  } else if (options_.scriptFromStdin) {
    runner_ = std::make_unique<automation::ScriptRunner>(engine_, devices_, "<stdin>");
    // Standard input is not read ahead: the runner calls back for more, and readStdinLine() closes
    // the input at its end.
    runner_->setLineSource([this] { return readStdinLine(); });
  }
  return true;
}

void GameRun::frame() {
  // Real time, even when the run itself steps a manual clock, so the statistics show what a frame
  // costs.
  const FrameStatsFile::Clock::time_point start = FrameStatsFile::Clock::now();
  const double gameStart = engine_.time().time();
  const double now = clock_.now();
  const int count = replays_.framesToRun(now - lastShown_);
  lastShown_ = now;
  for (int i = 0; i < count; ++i) {
    // Only the last engine frame is drawn: with a count of 3, i = 0 and 1 run undrawn and i = 2 is
    // shown. The statistics get one entry for all three, with their game time added up.
    display_->setDrawing(i + 1 == count);
    engine_.frame();
  }
  if (frameStats_) frameStats_->record(start, display_->drawCalls(), engine_.time().time() - gameStart);
}

void GameRun::start(std::shared_ptr<const replay::Recording> replay) {
  if (options_.frameStats) frameStats_ = std::make_unique<FrameStatsFile>(*options_.frameStats);
  // The runner joins ahead of the input stage and the UI, which are added next.
  if (runner_) engine_.addFrameListener(*runner_);
  engine_.addFrameListener(inputStage_);
  engine_.addFrameListener(ui_);
  // The splash the replay and the level shortcut skip is where the video service starts.
  if (replay || options_.level) reward_parts::addAdService(engine_.persistentScene());
  // A recording wins over --level. Its request is placed before the load, because loadSceneNow is
  // told only which scene to open.
  if (replay) {
    replays_.requestReplay(std::move(replay));
    engine_.loadSceneNow(scene_index::Race);
  } else if (options_.level) {
    // Level and vehicle reach the race through these statics, so they must be set before it loads;
    // without a choice the vehicle is 0.
    MainMenuControllerState::CurrentLevel = *options_.level;
    MainMenuControllerState::CurrentVehicle = options_.vehicle.value_or(0);
    engine_.loadSceneNow(scene_index::Race);
  } else {
    engine_.loadSceneNow(scene_index::Splash);
  }
}

void GameRun::enterBackground() {
  engine_.enterBackground();
  mixer_.suspend();
}

void GameRun::enterForeground() {
  mixer_.resume();
  // Starts the frame timing afresh, so the time spent away is not taken for one long frame.
  engine_.resetFrameClock();
}

bool GameRun::keepRunning() {
  // Counts the frame just run, so with --frames 3 the calls see 1, 2 and 3, and the third ends the
  // run. Engine frames within one shown frame are not counted singly.
  ++framesRun_;
  if (engine_.quitRequested()) return false;
  return !options_.frames || framesRun_ < *options_.frames;
}

int GameRun::finish() {
  engine_.prefs().save();
  // Statistics that cannot be written are reported but leave the exit code alone.
  if (frameStats_)
    if (const std::string error = frameStats_->write(engine_.time().time()); !error.empty())
      std::fprintf(stderr, "gravadrome: %s\n", error.c_str());
  // Only a script can make this anything but 0; a runner that has set no code counts as success.
  return runner_ && runner_->exitCode() ? *runner_->exitCode() : 0;
}

// A line that does not parse is reported and skipped: what ran before it stands.
bool GameRun::readStdinLine() {
  std::string line;
  // Goes on past lines that give no command, so true means that something was appended. The read
  // waits until a line or the end of the input arrives.
  while (std::getline(std::cin, line)) {
    // Skipped lines count as well, which keeps the line numbers in error messages right.
    ++stdinLine_;
    automation::ParseResult parsed = automation::parseLine(line, "<stdin>", stdinLine_);
    for (const auto& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!parsed.commands.empty()) {
      runner_->append(std::move(parsed.commands));
      return true;
    }
  }
  // The input has ended: the runner is told so, and false says that nothing was added.
  runner_->closeInput();
  return false;
}
