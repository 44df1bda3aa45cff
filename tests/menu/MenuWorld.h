#pragma once
// The real menu scene, headless: the game's scenes on an engine with a manual
// clock and a preference file in a temporary folder, the app's input and UI
// systems wired as the app wires them, so a test presses buttons and keys the
// way a player does, through hit testing and the buttons' bound actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/MainMenuController.h"
#include "menu/VehicleGarage.h"
#include "platform/android/ShareSheet.h"
#include "platform/android/UrlOpener.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/InputStage.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "state/ClassWideRegister.h"
#include "state/SceneIndex.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFont.h"

class MenuWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  MenuWorld() {
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    resetClassWideState();
  }
  ~MenuWorld() override { stop(); }

  // Starts the game's run on the menu, with the store as the folder holds it.
  void launch() {
    stop();
    engine_ = std::make_unique<engine::Engine>(clock, 7);
    engine_->setPreferenceStore(
        std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::fileInFolder(prefsDir.path())));
    engine_->services().provide(input);
    engine_->service<android::UrlOpener>().setOpensForReal(false);
    engine_->service<android::ShareSheet>().setSharesForReal(false);
    inputStage_ = std::make_unique<input::InputStage>(*engine_, input);
    ui_ = std::make_unique<ui::UiSystem>(*engine_, input, font());
    engine_->addFrameListener(*inputStage_);
    engine_->addFrameListener(*ui_);
    registerGameScenes(*engine_, assets);
    engine_->loadSceneNow(scene_index::Menu);
    frames(1);
  }
  // Ends the run as quitting does: the store reaches disk.
  void stop() {
    if (!engine_) return;
    engine_->prefs().save();
    engine_->removeFrameListener(*ui_);
    engine_->removeFrameListener(*inputStage_);
    engine_->services().withdraw<input::Input>();
    engine_.reset();
    ui_.reset();
    inputStage_.reset();
  }

  engine::Engine& engine() { return *engine_; }
  engine::PreferenceStore& prefs() { return engine_->prefs(); }
  MainMenuController& menu() { return *engine_->findComponent<MainMenuController>(); }
  VehicleGarage& garage() { return *engine_->findComponent<VehicleGarage>(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advance(kFrame);
      engine_->frame();
    }
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  engine::SceneObject& object(const std::string& path) {
    engine::SceneObject* found = engine_->findIncludingInactive(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }
  bool active(const std::string& path) { return object(path).activeInHierarchy(); }
  // A finger taps the control; it counts over the next two frames.
  void tap(const std::string& path) {
    const auto rect = ui_->windowRect(object(path));
    ASSERT_TRUE(rect) << path << " is not shown";
    input.injectPointerDown(0, rect->centre().x, rect->centre().y);
    frames(1);
    input.injectPointerUp(0, rect->centre().x, rect->centre().y);
    frames(1);
  }
  void pressBack() {
    input.injectKey(SDL_SCANCODE_ESCAPE, true);
    frames(1);
    input.injectKey(SDL_SCANCODE_ESCAPE, false);
    frames(1);
  }
  // Which of AllPanels are on, as 0/1 for main, garage, levels, settings, exit, loading.
  std::string panels() {
    std::string on;
    for (engine::SceneObject* panel : menu().AllPanels) on += panel->activeSelf() ? '1' : '0';
    return on;
  }

  static const audio::ClipLibrary& clips() {
    static const audio::ClipLibrary library;
    return library;
  }
  static const ui::Font& font() { return testing_support::testFont(); }

  testing_support::TempDir prefsDir;
  engine::ManualClock clock;
  input::Input input;
  GameAssets assets{clips(), levels::LevelRoster::scan(GD_SOURCE_ASSETS "/levels")};

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<input::InputStage> inputStage_;
  std::unique_ptr<ui::UiSystem> ui_;
};
