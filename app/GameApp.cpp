#include "app/GameApp.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include <SDL.h>

#include "app/Options.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/GlobalPauseFeed.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "state/SceneIndex.h"
#include "state/Settings.h"

namespace {

constexpr int kBadUsage = 2;

std::filesystem::path preferenceFolder(const Options& options) {
  if (options.prefsDir) return *options.prefsDir;
  // SDL's per-user folder; it needs no SDL_Init.
  std::unique_ptr<char, void (*)(void*)> path(SDL_GetPrefPath("Gravadrome", "gravadrome"), SDL_free);
  if (path) return path.get();
  engine::Log::warning("no per-user preference folder; progress is kept in the working folder");
  return std::filesystem::current_path();
}

// The script is read and checked whole before the game starts.
bool loadScript(const Options& options, std::vector<automation::ScriptCommand>& commands, std::string& name) {
  name = options.script->string();
  std::ifstream in(*options.script, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "gravadrome: cannot read script %s\n", name.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  automation::ParseResult parsed = automation::parseScript(text.str(), name);
  for (const auto& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!parsed.ok()) return false;
  commands = std::move(parsed.commands);
  return true;
}

// One run of the game: the engine and the platform services around it. The
// members are declared so that the engine (and with it every scene object)
// goes before the services its objects use.
class GameRun {
 public:
  GameRun(const Options& options, const engine::Clock& clock, uint64_t seed)
      : options_(options), engine_(clock, seed), pauseFeed_(engine_, mixer_) {
    engine_.setPreferenceStore(
        std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::fileInFolder(preferenceFolder(options))));
    // Headless runs mix into SDL's dummy device: the same code path, no sound card.
    mixer_.openDevice(options.headless ? "dummy" : "");
    mixer_.makeCurrent();
    registerGameScenes(engine_, assets_);
  }

  engine::Engine& engine() { return engine_; }

  // The app goes to the background or comes back (also a minimised window).
  void enterBackground() {
    engine_.enterBackground();
    mixer_.suspend();
  }
  void enterForeground() {
    mixer_.resume();
    engine_.resetFrameClock();
  }

  // Returns false when the script is bad (nothing has run then).
  bool attachScript(automation::ScriptDevices& devices) {
    if (options_.script) {
      std::vector<automation::ScriptCommand> commands;
      std::string name;
      if (!loadScript(options_, commands, name)) return false;
      runner_ = std::make_unique<automation::ScriptRunner>(engine_, devices, name);
      runner_->append(std::move(commands));
      runner_->closeInput();
    } else if (options_.scriptFromStdin) {
      runner_ = std::make_unique<automation::ScriptRunner>(engine_, devices, "<stdin>");
      runner_->setLineSource([this] { return readStdinLine(); });
    }
    if (runner_) engine_.addFrameListener(*runner_);
    return true;
  }

  void start() { engine_.loadSceneNow(scene_index::Splash); }

  // Whether the run goes on after the frame just run.
  bool keepRunning() {
    ++framesRun_;
    if (engine_.quitRequested()) return false;
    return !options_.frames || framesRun_ < *options_.frames;
  }

  int finish() {
    engine_.prefs().save();
    return runner_ && runner_->exitCode() ? *runner_->exitCode() : 0;
  }

 private:
  // Standard input is read a line at a time when the script runs dry; a line
  // that does not parse is reported and skipped, since nothing can be undone.
  bool readStdinLine() {
    std::string line;
    while (std::getline(std::cin, line)) {
      ++stdinLine_;
      automation::ParseResult parsed = automation::parseLine(line, "<stdin>", stdinLine_);
      for (const auto& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
      if (!parsed.commands.empty()) {
        runner_->append(std::move(parsed.commands));
        return true;
      }
    }
    runner_->closeInput();
    return false;
  }

  const Options& options_;
  audio::ClipLibrary clips_;
  audio::Mixer mixer_;
  GameAssets assets_{clips_};
  engine::Engine engine_;
  audio::GlobalPauseFeed pauseFeed_;
  std::unique_ptr<automation::ScriptRunner> runner_;
  long framesRun_ = 0;
  int stdinLine_ = 0;
};

int runHeadless(const Options& options) {
  if (!options.frames && !options.script && !options.scriptFromStdin) {
    std::fprintf(stderr, "gravadrome: --headless needs --frames N or --script FILE, or it would never stop\n");
    return kBadUsage;
  }
  engine::ManualClock clock;
  GameRun run(options, clock, options.seed.value_or(1));
  automation::ScriptDevices devices;
  if (!run.attachScript(devices)) return kBadUsage;
  run.start();
  do {
    clock.advance(options.frameTime);
    run.engine().frame();
  } while (run.keepRunning());
  return run.finish();
}

int runWindowed(const Options& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "gravadrome: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  const Settings& settings = Settings::current();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Gravadrome", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
  if (!window) {
    std::fprintf(stderr, "gravadrome: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  engine::SteadyClock clock;
  GameRun run(options, clock, options.seed.value_or(std::random_device{}()));
  automation::ScriptDevices devices;
  if (!run.attachScript(devices)) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    return kBadUsage;
  }
  run.start();
  bool background = false;
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: run.engine().quit(); break;
        case SDL_APP_WILLENTERBACKGROUND:
          run.enterBackground();
          background = true;
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          background = false;
          run.enterForeground();
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            run.enterBackground();
            background = true;
          } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && background) {
            background = false;
            run.enterForeground();
          }
          break;
        default: break;
      }
    }
    if (background) {
      SDL_Delay(50);
      if (run.engine().quitRequested()) break;
      continue;
    }
    run.engine().frame();
    running = run.keepRunning();
    SDL_Delay(16);
  }
  const int code = run.finish();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace

int runGame(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<Options> options = parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "gravadrome: %s (see --help)\n", error.c_str());
    return kBadUsage;
  }
  if (options->help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  engine::Log::setMinimumLevel(options->verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  if (options->settingsFile) {
    std::optional<Settings> settings = Settings::load(*options->settingsFile, error);
    if (!settings) {
      std::fprintf(stderr, "gravadrome: %s\n", error.c_str());
      return kBadUsage;
    }
    Settings::current() = *settings;
  }
  return options->headless ? runHeadless(*options) : runWindowed(*options);
}
