/*
 * Checks the mini-map's HUD: where the frame, the map image and the buttons are laid out, and that
 * the buttons drive the map. Layout is computed for a fixed screen size without drawing anything.
 * The button test calls the click handlers directly, then uses UiSystem to confirm that the
 * buttons can be found by operation name and hit at their centres.
 */
#include "platform/minimap/MiniMapHud.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/minimap/MapWorld.h"

namespace {

using testing_support::MapWorld;

const glm::vec2 kScreen{1280.f, 720.f};

// Lays out the canvases and looks for the object among their elements. An empty result means that
// no canvas shows it, so this also serves as a test of visibility.
std::optional<ui::Rect> shownRect(const engine::Engine& engine, const engine::SceneObject& object) {
  for (const ui::CanvasLayout& canvas : ui::layOutCanvases(engine, kScreen))
    for (const ui::LaidOutElement& element : canvas.elements)
      if (element.object == &object) return element.rect;
  return std::nullopt;
}

TEST(MiniMapHud, AFramedMapSitsInTheCornerWithItsButtonsBeside) {
  MapWorld world;
  const minimap::MiniMapHud& hud = world.hud;
  EXPECT_EQ(hud.canvasObject->name(), "MinMap");
  EXPECT_EQ(hud.canvasObject->parent(), world.hudRoot);

  const std::optional<ui::Rect> frame = shownRect(world.engine, hud.frame->object());
  const std::optional<ui::Rect> map = shownRect(world.engine, hud.map->object());
  ASSERT_TRUE(frame && map);
  // Default values, the same that MapWorld builds its HUD with when given no layout.
  const minimap::MiniMapHudLayout layout;
  EXPECT_EQ(frame->max().x, kScreen.x - layout.margin.x) << "the top-right corner";
  EXPECT_EQ(frame->min.y, layout.margin.y);
  // The border is taken off on both sides, hence twice; equal centres then show that it is even
  // all round.
  EXPECT_EQ(map->size, frame->size - 2.f * layout.border);
  EXPECT_EQ(map->centre(), frame->centre());

  for (const ui::Button* button : {hud.zoomIn, hud.zoomOut, hud.fullScreen}) {
    const std::optional<ui::Rect> at = shownRect(world.engine, button->object());
    ASSERT_TRUE(at) << button->object().name();
    // Screen y grows downwards, so a top edge beyond the frame's bottom edge means below it.
    EXPECT_GT(at->min.y, frame->max().y) << button->object().name() << " is below the map";
    EXPECT_GE(at->min.x, frame->min.x) << button->object().name() << " is under the map, not beside the screen edge";
    EXPECT_LE(at->max().x, frame->max().x) << button->object().name();
  }

  world.hud.canvas->setEnabled(false);
  EXPECT_FALSE(shownRect(world.engine, hud.map->object())) << "the game hides the map through the canvas";
}

TEST(MiniMapHud, ButtonsAreFoundByTheirOperationAndDriveTheMap) {
  MapWorld world;
  input::Input input;
  std::string error;
  const auto font = ui::Font::load(ui::Font::kDefaultFile, error);
  ASSERT_TRUE(font) << error;
  const ui::UiSystem uiSystem(world.engine, input, *font);

  const float start = world.map->cameraHeight();
  const struct {
    const char* operation;
    const ui::Button* button;
  } bindings[] = {{minimap::kZoomInAction, world.hud.zoomIn},
                  {minimap::kZoomOutAction, world.hud.zoomOut},
                  {minimap::kFullScreenAction, world.hud.fullScreen}};
  for (const auto& b : bindings) EXPECT_EQ(uiSystem.findBoundControl(b.operation), &b.button->object()) << b.operation;

  // click() returns the stored handler and the second pair of parentheses runs it. The height
  // changes at once, without a frame: one step in gives start - step, then two steps out give
  // start + step.
  world.hud.zoomIn->click()();
  EXPECT_FLOAT_EQ(world.map->cameraHeight(), start - minimap::MiniMap::kZoomStep);
  world.hud.zoomOut->click()();
  world.hud.zoomOut->click()();
  EXPECT_FLOAT_EQ(world.map->cameraHeight(), start + minimap::MiniMap::kZoomStep);
  const auto* icon = world.hud.fullScreen->object().findChild("Icon")->getComponent<ui::Image>();
  // Taken before the switch, so there is an old shape to compare with once the map is full screen
  // and a frame has run.
  const auto toFullScreen = icon->shape();
  world.hud.fullScreen->click()();
  EXPECT_TRUE(world.map->fullScreen());
  world.step();
  EXPECT_NE(icon->shape(), toFullScreen) << "the icon says the button now leads back";
  // In full screen the map could cover its own buttons. A hit test at a button's centre must still
  // find that button, or the player could not get back.
  for (const auto& b : bindings) {
    const std::optional<ui::Rect> at = uiSystem.windowRect(b.button->object());
    ASSERT_TRUE(at) << b.operation;
    EXPECT_EQ(uiSystem.hitTest(at->centre()).handler, b.button) << b.operation << " can still be pressed";
  }

  // The HUD outlives the map here. world.map may not be used from this point on, while the
  // button's handler must cope with its map being gone.
  world.engine.destroy(*world.map);
  world.step();
  world.hud.zoomIn->click()();  // the map is gone: nothing happens
}

}  // namespace
