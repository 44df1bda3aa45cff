#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "tests/platform/ads/SdkWorld.h"

namespace {

using ads_test::Events;

class StandInVideoTest : public ads_test::SdkTest {
 protected:
  void SetUp() override {
    makeSdk();
    loadToTheEnd();
    events.take();
  }

  glm::vec2 centreOf(engine::SceneObject& object) {
    const std::optional<ui::Rect> rect = world.ui.windowRect(object);
    EXPECT_TRUE(rect.has_value());
    return rect ? rect->centre() : glm::vec2(-1.f);
  }
};

// Fingers go through the UI as the player's would: the stand-in covers a game
// button spanning the screen, its own close button ends the video unpaid, and
// the game's button answers again once it is gone.
TEST_F(StandInVideoTest, TheStandInTakesEveryFingerUntilItsCloseButtonEndsIt) {
  int gameClicks = 0;
  engine::SceneObject& hud = world.canvas("Hud", 50);
  engine::SceneObject& gameButton = world.element(hud, "Play", {0.f, 0.f}, {1280.f, 720.f});
  gameButton.addComponent<ui::Image>();
  gameButton.addComponent<ui::Button>().setClick({"Game.Play", [&] { ++gameClicks; }});

  video().show();
  engine::SceneObject* close = world.ui.findBoundControl(ads::StandInVideo::kCloseOperation);
  ASSERT_NE(close, nullptr);
  const glm::vec2 closeAt = centreOf(*close);
  world.tap({640.f, 400.f});
  world.tap(closeAt);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(events.take(), (Events{"opening", "started", "closed"}));
  EXPECT_EQ(standIn(), nullptr);
  EXPECT_EQ(world.ui.findBoundControl(ads::StandInVideo::kCloseOperation), nullptr);

  world.tap(closeAt);
  EXPECT_EQ(gameClicks, 1);
}

// A real video has its own screen: a key held when it starts lets go, and
// neither Escape nor a driving key reaches the game until it closes.
TEST_F(StandInVideoTest, KeysGoToTheStandInNotTheGameUnderIt) {
  world.input.injectKey(SDL_SCANCODE_UP, true);
  world.frame();
  ASSERT_TRUE(world.input.keyHeld(SDL_SCANCODE_UP));

  video().show();
  world.frame();
  EXPECT_FALSE(world.input.keyHeld(SDL_SCANCODE_UP));
  EXPECT_EQ(world.input.driving().throttle, 0.f);
  world.input.injectKey(SDL_SCANCODE_ESCAPE, true);
  world.frame();
  EXPECT_FALSE(world.input.backPressed());
  world.input.injectKey(SDL_SCANCODE_ESCAPE, false);

  engine::SceneObject* close = world.ui.findBoundControl(ads::StandInVideo::kCloseOperation);
  ASSERT_NE(close, nullptr);
  world.tap(centreOf(*close));
  ASSERT_EQ(standIn(), nullptr);
  world.input.injectKey(SDL_SCANCODE_ESCAPE, true);
  world.frame();
  EXPECT_TRUE(world.input.backPressed());
}

TEST_F(StandInVideoTest, TheStandInOutlivesASceneLoad) {
  video().show();
  world.engine.loadScene(0);
  frames(2);
  ASSERT_NE(standIn(), nullptr);
  EXPECT_EQ(&standIn()->scene(), &world.engine.persistentScene());
  frames(300);
  EXPECT_EQ(events.take(), (Events{"opening", "started", "rewarded coins 1", "closed"}));
  EXPECT_EQ(standIn(), nullptr);
}

}  // namespace
