/*
 * Turns the command line into one kind of run and an exit code. runGame first deals with help and
 * the tools that play no game through GameRun, then loads settings and a recording and passes them
 * to runHeadless or runWindowed. Both create a GameRun, attach the script, start it, step frames
 * and end with finish(). The headless side advances a manual clock itself, while the windowed side
 * reads a steady clock and pumps SDL's events before each frame.
 */
#include "app/GameApp.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <random>

#include <SDL.h>

#include "app/AllocatorTuning.h"
#include "app/AssetFolder.h"
#include "app/GameRun.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "app/monkey/Monkey.h"
#include "app/soak/Soak.h"
#include "cars/CarTest.h"
#include "platform/engine/Log.h"
#include "scenes/levels/LevelRoster.h"
#include "state/Settings.h"
#include "trials/ChildRuns.h"
#include "trials/LevelBalance.h"
#include "trials/LevelGate.h"
#include "trials/LevelPictures.h"

namespace {

// For a command line, settings file, script or recording that cannot be used; a run that fails for
// another reason here returns 1.
constexpr int kBadUsage = 2;

// Reports the failure itself, so callers only have to check for null and return.
std::unique_ptr<ui::Font> loadFont() {
  std::string error;
  std::unique_ptr<ui::Font> font = ui::Font::load(ui::Font::kDefaultFile, error);
  if (!font) std::fprintf(stderr, "gravadrome: %s\n", error.c_str());
  return font;
}

using Replay = std::shared_ptr<const replay::Recording>;

int runHeadless(const Options& options, const Settings& settings, Replay replay) {
  // A recording without --verify does not count as an end, so it needs one of the other options
  // too.
  if (!options.frames && !options.script && !options.scriptFromStdin && !options.monkey && !options.soak &&
      !options.verifyReplay) {
    std::fprintf(stderr,
                 "gravadrome: --headless needs --frames N, --script FILE or --replay FILE --verify, or it would "
                 "never stop\n");
    return kBadUsage;
  }
  const std::unique_ptr<ui::Font> font = loadFont();
  if (!font) return 1;
  engine::ManualClock clock;
  std::string error;
  // create() returns null only when a window fails to open, so a headless run needs no check here.
  // The clock is declared before the run because GameRun keeps a reference to it.
  const std::unique_ptr<GameRun> run = GameRun::create(options, settings, clock, options.seed.value_or(1), *font, error);
  if (!run->attachScript()) return kBadUsage;
  run->start(std::move(replay));
  if (options.verifyReplay) {
    const int code = replay_run::verify(
        *run, [&] { clock.advance(options.frameTime); }, options.replay->string(), stdout, stderr);
    // Still saves the store and the frame statistics, but the verdict above is the exit code, not
    // finish()'s own.
    run->finish();
    return code;
  }
  if (options.monkey) {
    // The same default as the run's own seed above, so the one seed printed below stands for both.
    const uint64_t seed = options.seed.value_or(1);
    Monkey monkey(*run, clock, seed, options.frameTime);
    const std::string broken = monkey.play(*options.monkey);
    run->finish();
    if (!broken.empty()) {
      std::fprintf(stderr, "gravadrome: monkey, seed %llu: %s\n", static_cast<unsigned long long>(seed), broken.c_str());
      return 1;
    }
    std::printf("monkey, seed %llu: %ld events played, %ld checks passed\n", static_cast<unsigned long long>(seed),
                monkey.eventsPlayed(), monkey.checksPassed());
    return 0;
  }
  if (options.soak) {
    Soak soak(*run, clock, options.frameTime, stdout);
    const std::string problem = soak.play(*options.soak);
    run->finish();
    if (!problem.empty()) {
      std::fprintf(stderr, "gravadrome: soak: %s\n", problem.c_str());
      return 1;
    }
    // Losses are what is left over: 10 races with 7 won print 3 lost.
    std::printf("soak: %d races (%d won, %d lost), nothing left behind by any load\n", *options.soak, soak.won(),
                *options.soak - soak.won());
    return 0;
  }
  do {
    // The clock moves before the frame; otherwise the first frame would see no time pass since the
    // run was made.
    clock.advance(options.frameTime);
    run->frame();
  } while (run->keepRunning());
  return run->finish();
}

// Pumps SDL's events into the game; false once the game should stop drawing
// (in the background or minimised) until `background` clears again.
void pumpEvents(GameRun& run, bool& background) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    run.handleEvent(event);
    switch (event.type) {
      // Only asks for the end; the rest of the queue is still handled, and the caller checks the
      // request afterwards.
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
        // The flag makes a window event that follows the matching app event change nothing, so the
        // sound is not suspended a second time.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !background) {
          run.enterBackground();
          background = true;
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && background) {
          // SDL also sends RESTORED when a maximised window returns to its normal size; the flag
          // keeps that from counting as a return from the background.
          background = false;
          run.enterForeground();
        }
        break;
      default: break;
    }
  }
}

int playInWindow(const Options& options, const Settings& settings, const ui::Font& font, Replay replay) {
  engine::SteadyClock clock;
  std::string error;
  // Without --seed a windowed run draws its seed from the system, where a headless one falls back
  // to 1.
  const std::unique_ptr<GameRun> run =
      GameRun::create(options, settings, clock, options.seed.value_or(std::random_device{}()), font, error);
  if (!run) {
    std::fprintf(stderr, "gravadrome: %s\n", error.c_str());
    return 1;
  }
  if (!run->attachScript()) return kBadUsage;
  run->start(std::move(replay));
  bool background = false;
  for (;;) {
    // Events come first, so a quit is seen before another frame is made. Passes spent in the
    // background skip keepRunning() and so do not count towards --frames.
    pumpEvents(*run, background);
    if (run->engine().quitRequested()) break;
    if (background) {
      SDL_Delay(50);  // nothing to draw or hear; wake now and then for events
      continue;
    }
    run->frame();
    if (!run->keepRunning()) break;
  }
  return run->finish();
}

int runWindowed(const Options& options, const Settings& settings, Replay replay) {
  // Done before SDL_Init, so threads that SDL or the driver starts already fall under the arena
  // limit.
  tuneAllocatorForDrawing();
  // The Android back key reaches the game instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "gravadrome: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  int code = 1;
  // The font lives only inside this if and the run only inside playInWindow, so the window and the
  // renderer are gone before SDL_Quit.
  if (const std::unique_ptr<ui::Font> font = loadFont()) code = playInWindow(options, settings, *font, std::move(replay));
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
  if (options->carTest) return cars::runCarTest(std::cout);
  if (options->verifyLevels || options->balance || options->levelPictures) {
    // The signs' colour sweep logs every frame: only what goes wrong is worth reading here.
    engine::Log::setMinimumLevel(options->verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const levels::LevelRoster roster = levels::LevelRoster::scan(findAssetFolder() / "levels");
    const int jobs = options->jobs.value_or(trials::ChildRuns::defaultJobs());
    // Should more than one of these be set, the level check goes first, then the pictures, then
    // the balance.
    if (options->verifyLevels) return trials::LevelGate::run(roster, *options->verifyLevels, jobs, std::cout, std::cerr);
    if (options->levelPictures)
      return trials::LevelPictures::run(roster, options->pictureLevels, *options->levelPictures, std::cout, std::cerr);
    return trials::LevelBalance::run(roster, *options->balance, options->seeds, jobs, std::cout, std::cerr);
  }
  // Checked before any window opens, so a missing level ends as bad usage.
  if (options->level) {
    const levels::LevelRoster roster = levels::LevelRoster::scan(findAssetFolder() / "levels");
    if (!roster.contains(*options->level)) {
      std::fprintf(stderr, "gravadrome: option --level: there is no level %d (the levels are 1 to %d)\n",
                   *options->level, roster.count());
      return kBadUsage;
    }
  }
  engine::Log::setMinimumLevel(options->verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  Settings settings;
  if (options->settingsFile) {
    std::optional<Settings> loaded = Settings::load(*options->settingsFile, error);
    if (!loaded) {
      std::fprintf(stderr, "gravadrome: %s\n", error.c_str());
      return kBadUsage;
    }
    settings = *loaded;
  }
  Replay replay;
  // Opened ahead of the run, so a bad recording never starts a window; without --replay the
  // pointer stays null, which start() takes as a normal game.
  if (options->replay) {
    const levels::LevelRoster roster = levels::LevelRoster::scan(findAssetFolder() / "levels");
    replay = replay_run::open(*options->replay, roster, error);
    if (!replay) {
      std::fprintf(stderr, "gravadrome: cannot replay %s: %s\n", options->replay->string().c_str(), error.c_str());
      return kBadUsage;
    }
  }
  // GameRun copies the settings but keeps a reference to the options, so this local has to outlive
  // the run; both calls return only after their run is destroyed.
  return options->headless ? runHeadless(*options, settings, std::move(replay))
                           : runWindowed(*options, settings, std::move(replay));
}
