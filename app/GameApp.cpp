#include "app/GameApp.h"

#include <cstdio>
#include <memory>
#include <random>

#include <SDL.h>

#include "app/GameRun.h"
#include "app/Options.h"
#include "platform/engine/Log.h"
#include "state/Settings.h"

namespace {

constexpr int kBadUsage = 2;

std::unique_ptr<ui::Font> loadFont() {
  std::string error;
  std::unique_ptr<ui::Font> font = ui::Font::load(ui::Font::kDefaultFile, error);
  if (!font) std::fprintf(stderr, "gravadrome: %s\n", error.c_str());
  return font;
}

int runHeadless(const Options& options) {
  if (!options.frames && !options.script && !options.scriptFromStdin) {
    std::fprintf(stderr, "gravadrome: --headless needs --frames N or --script FILE, or it would never stop\n");
    return kBadUsage;
  }
  const std::unique_ptr<ui::Font> font = loadFont();
  if (!font) return 1;
  engine::ManualClock clock;
  GameRun run(options, clock, options.seed.value_or(1), *font);
  if (!run.attachScript()) return kBadUsage;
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
  const std::unique_ptr<ui::Font> font = loadFont();
  if (!font) return 1;
  engine::SteadyClock clock;
  GameRun run(options, clock, options.seed.value_or(std::random_device{}()), *font);
  if (!run.attachScript()) {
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
      run.input().handleEvent(event);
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
