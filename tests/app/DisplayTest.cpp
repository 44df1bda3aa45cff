#include "app/Display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputStage.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"

namespace {

// A script's F3 reaches the display as a keyboard's does: through the input.
TEST(Display, F3FromTheInputTogglesTheFrameStatistics) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  input::Input input;
  engine.services().provide(input);
  input::InputStage stage(engine, input);
  engine.addFrameListener(stage);
  std::string error;
  const auto font = ui::Font::load(ui::Font::kDefaultFile, error);
  ASSERT_TRUE(font) << error;
  ui::UiSystem ui(engine, input, *font);
  engine.registerScene(0, "empty", [](engine::Scene&) {});
  engine.loadSceneNow(0);
  const auto display = Display::headless(engine, ui);

  auto tap = [&](SDL_Scancode key) {
    input.injectKey(key, true);
    clock.advance(1.0 / 60.0);
    engine.frame();
    input.injectKey(key, false);
    clock.advance(1.0 / 60.0);
    engine.frame();
  };
  EXPECT_FALSE(display->statsShown());
  tap(SDL_SCANCODE_F3);
  EXPECT_TRUE(display->statsShown());
  tap(SDL_SCANCODE_F2);
  EXPECT_TRUE(display->statsShown());
  tap(SDL_SCANCODE_F3);
  EXPECT_FALSE(display->statsShown());
  // Headless there is no window to take full screen; F11 must not trip over that.
  tap(SDL_SCANCODE_F11);
  engine.removeFrameListener(stage);
}

}  // namespace
