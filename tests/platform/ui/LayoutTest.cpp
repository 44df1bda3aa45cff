/*
 * Checks where UI elements land: first the arithmetic of one RectTransform inside a parent
 * rectangle and of the canvas scale, then both together through the UI system's windowRect. y
 * grows downward, so an anchor of (1, 1) is the bottom-right corner. The canvas tests read
 * windowRect after changing the window or a component, and an empty result means that the element
 * is not shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiWorld.h"

namespace {

using testing_support::UiWorld;
using ui::Rect;

void expectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << what;
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << what;
}

TEST(RectTransformTest, ResolvesAnchorsPivotSizeAndOffsetInsideTheParent) {
  const Rect parent{{100.f, 50.f}, {400.f, 200.f}};
  struct Case {
    const char* what;
    // size is added to the span between the anchors, so with both anchors on one point it is the
    // plain size, and with stretched anchors a negative size is a margin.
    glm::vec2 anchorMin, anchorMax, pivot, size, position;
    Rect expected;
  };
  // In the first case the anchor point is (100 + 0.5 * 400, 50 + 0.5 * 200) = (300, 150), and
  // taking off pivot times size, (50, 20), gives (250, 130). The stretched case has size 400 - 20
  // by 200 - 20. In the last case the width 400 - 500 is held at 0, and the empty rectangle sits
  // at the pivot's place, x = 300.
  const std::vector<Case> cases = {
      {"centred point",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100.f, 40.f},
       {0.f, 0.f},
       {{250.f, 130.f}, {100.f, 40.f}}},
      {"bottom-right corner, pivot on its own corner, moved in",
       {1.f, 1.f},
       {1.f, 1.f},
       {1.f, 1.f},
       {100.f, 40.f},
       {-10.f, -20.f},
       {{390.f, 190.f}, {100.f, 40.f}}},
      {"stretched with a margin of 10",
       {0.f, 0.f},
       {1.f, 1.f},
       {0.5f, 0.5f},
       {-20.f, -20.f},
       {0.f, 0.f},
       {{110.f, 60.f}, {380.f, 180.f}}},
      {"top strip 30 high",
       {0.f, 0.f},
       {1.f, 0.f},
       {0.5f, 0.f},
       {0.f, 30.f},
       {0.f, 0.f},
       {{100.f, 50.f}, {400.f, 30.f}}},
      {"anchors past the edges are clamped and sorted",
       {1.5f, 1.f},
       {-1.f, 0.f},
       {0.5f, 0.5f},
       {0.f, 0.f},
       {0.f, 0.f},
       {{100.f, 50.f}, {400.f, 200.f}}},
      {"a margin wider than the parent leaves nothing",
       {0.f, 0.f},
       {1.f, 1.f},
       {0.5f, 0.5f},
       {-500.f, -20.f},
       {0.f, 0.f},
       {{300.f, 60.f}, {0.f, 180.f}}},
  };
  UiWorld world;
  auto& placement = world.engine.scene().createObject("E").addComponent<ui::RectTransform>();
  for (const Case& c : cases) {
    placement.setAnchors(c.anchorMin, c.anchorMax);
    placement.setPivot(c.pivot);
    placement.setSize(c.size);
    placement.setPosition(c.position);
    expectRect(placement.resolve(parent), c.expected, c.what);
  }
}

TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosHalfAndHalf) {
  const ui::CanvasScaler scaler;
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // The scale is the geometric mean of the two ratios. For 2400x1080 they are 1.875 and 1.5,
  // giving about 1.677. A window of zero width gives 1, not 0.
  const std::vector<Case> cases = {
      {{1280.f, 720.f}, 1.f},
      {{1920.f, 1080.f}, 1.5f},
      {{640.f, 360.f}, 0.5f},
      {{2400.f, 1080.f}, std::sqrt(2400.f / 1280.f * 1080.f / 720.f)},  // a 20:9 phone
      {{1024.f, 768.f}, std::sqrt(1024.f / 1280.f * 768.f / 720.f)},    // a 4:3 tablet
      {{0.f, 720.f}, 1.f},                                              // minimised
  };
  for (const Case& c : cases) EXPECT_NEAR(scaler.scaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;

  // Weight 0 follows the width alone. Weight 7 acts as 1, the height alone, and an unusable
  // reference falls back to 1280x720.
  EXPECT_NEAR(ui::CanvasScaler({1280.f, 720.f}, 0.f).scaleFor({2400.f, 1080.f}), 2400.f / 1280.f, 1e-4f);
  EXPECT_NEAR(ui::CanvasScaler({1280.f, 720.f}, 7.f).scaleFor({2400.f, 1080.f}), 1080.f / 720.f, 1e-4f);
  EXPECT_EQ(ui::CanvasScaler({-1.f, 0.f}, 0.5f).reference(), glm::vec2(1280.f, 720.f));
}

// A HUD laid out for 1280x720 keeps its corners and its proportions on other screens.
TEST(CanvasLayoutTest, AnchoredElementsFollowTheScreenEdgesOnOtherAspects) {
  UiWorld world;
  engine::SceneObject& canvas = world.canvas("HUD");
  auto& boost = canvas.createChild("Boost").addComponent<ui::RectTransform>();
  boost.setAnchor({1.f, 1.f});
  boost.setPivot({1.f, 1.f});
  boost.setSize({160.f, 160.f});
  // The pivot corner is 20 units in from the screen's corner, so the button's top-left corner is
  // 160 + 20 = 180 units away from it.
  boost.setPosition({-20.f, -20.f});
  auto& bar = canvas.createChild("TopBar").addComponent<ui::RectTransform>();
  bar.setAnchors({0.f, 0.f}, {1.f, 0.f});
  bar.setPivot({0.5f, 0.f});
  bar.setSize({0.f, 80.f});

  for (glm::vec2 window : {glm::vec2(1280.f, 720.f), glm::vec2(2400.f, 1080.f), glm::vec2(1024.f, 768.f)}) {
    world.input.setWindowSize(window);
    const float s = ui::CanvasScaler().scaleFor(window);
    const auto boostRect = world.ui.windowRect(boost.object());
    const auto barRect = world.ui.windowRect(bar.object());
    ASSERT_TRUE(boostRect && barRect);
    // At 2400x1080 s is about 1.677, so the button starts near (2098, 778) and is about 268 wide.
    // The bar keeps the window's full width, while its height of 80 is scaled.
    expectRect(*boostRect, {window - glm::vec2(180.f) * s, glm::vec2(160.f) * s}, "boost button");
    expectRect(*barRect, {{0.f, 0.f}, {window.x, 80.f * s}}, "top bar");
  }
}

TEST(CanvasLayoutTest, ANestedCanvasShowsOnlyWhileTheCanvasAboveIsEnabled) {
  UiWorld world;
  engine::SceneObject& hud = world.canvas("HUD");
  engine::SceneObject& map = world.element(hud, "MiniMap", {500.f, 300.f}, {200.f, 200.f});
  map.addComponent<ui::Canvas>();
  // Were MiniMap's own position counted, the frame would begin at (510, 310) instead of (10, 10).
  engine::SceneObject& frame = world.element(map, "Frame", {10.f, 10.f}, {50.f, 50.f});
  frame.addComponent<ui::Image>();

  ASSERT_TRUE(world.ui.windowRect(frame));
  // A canvas spans the screen, whatever rectangle its object was given.
  EXPECT_EQ(*world.ui.windowRect(frame), (Rect{{10.f, 10.f}, {50.f, 50.f}}));
  hud.getComponent<ui::Canvas>()->setEnabled(false);
  EXPECT_FALSE(world.ui.windowRect(frame));
  // Enabled again so that the next check depends on the nested canvas alone.
  hud.getComponent<ui::Canvas>()->setEnabled(true);
  map.getComponent<ui::Canvas>()->setEnabled(false);
  EXPECT_FALSE(world.ui.windowRect(frame));
  EXPECT_TRUE(world.ui.windowRect(hud));
}

}  // namespace
