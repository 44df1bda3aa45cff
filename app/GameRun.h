#pragma once
// One run of the game: the engine and the platform services around it
// (sound, input, UI, automation). The members are declared so that the
// engine, and with it every scene object, goes before the services its
// objects use.
#include <cstdint>
#include <memory>
#include <string>

#include "app/Display.h"
#include "app/FrameStatsFile.h"
#include "app/Options.h"
#include "app/automation/GameDevices.h"
#include "app/automation/ScriptRunner.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/GlobalPauseFeed.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Clock.h"
#include "platform/ads/SimulatedRewardedVideoSdk.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputStage.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayControl.h"
#include "scenes/GameAssets.h"
#include "state/Settings.h"

class GameRun {
 public:
  // Windowed runs open their window here; nothing on failure, with the reason.
  static std::unique_ptr<GameRun> create(const Options& options, const Settings& settings, const engine::Clock& clock,
                                         uint64_t seed, const ui::Font& font, std::string& error);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::Engine& engine() { return engine_; }
  input::Input& input() { return input_; }
  ui::UiSystem& ui() { return ui_; }
  automation::GameDevices& devices() { return devices_; }
  Display& display() { return *display_; }
  // A window event or any other SDL event for the game.
  void handleEvent(const SDL_Event& event);

  // Reads and checks the script before anything runs; false when it is bad.
  bool attachScript();
  // Opens the splash, the race of --level, or the race of a recording.
  void start(std::shared_ptr<const replay::Recording> replay = {});
  // One frame shown, timed for --frame-stats: one frame of the engine, or
  // more when a replay runs faster than it is shown (drawing only the last).
  void frame();
  replay::ReplayControl& replays() { return replays_; }
  // The app goes to the background or comes back (also a minimised window).
  void enterBackground();
  void enterForeground();
  // Whether the run goes on after the frame just run.
  bool keepRunning();
  // Saves the store and gives the exit code.
  int finish();

 private:
  GameRun(const Options& options, const Settings& settings, const engine::Clock& clock, uint64_t seed,
          const ui::Font& font);

  // Standard input is read a line at a time when the script runs dry.
  bool readStdinLine();

  const Options& options_;
  Settings settings_;
  audio::ClipLibrary clips_;
  // Before the engine: the race scene hands its recording over as it goes.
  replay::ReplayControl replays_;
  audio::Mixer mixer_;
  input::Input input_;
  GameAssets assets_;
  engine::Engine engine_;
  // After the engine, so it goes first: its thread is joined while the engine stands.
  ads::SimulatedRewardedVideoSdk advertising_;
  audio::GlobalPauseFeed pauseFeed_;
  input::InputStage inputStage_;
  ui::UiSystem ui_;
  std::unique_ptr<Display> display_;
  automation::GameDevices devices_;
  std::unique_ptr<automation::ScriptRunner> runner_;
  std::unique_ptr<FrameStatsFile> frameStats_;
  const engine::Clock& clock_;
  double lastShown_ = 0.0;  // when the last frame was shown, by the clock
  long framesRun_ = 0;
  int stdinLine_ = 0;
};
