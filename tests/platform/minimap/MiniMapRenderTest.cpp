#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/minimap/MapWorld.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kWidth = testing_support::OffscreenGl::kWidth;
constexpr int kHeight = testing_support::OffscreenGl::kHeight;

bool dominated(glm::u8vec4 pixel, int channel) {
  for (int other = 0; other < 3; ++other)
    if (other != channel && pixel[channel] < pixel[other] + 60) return false;
  return true;
}

// Boxes on the ground round the player: red under it, blue to the east, green
// to the north. The map is large so that each shows over many pixels.
class MiniMapRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    renderer_ = testing_support::OffscreenGl::renderer(whyNot);
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << whyNot;
    renderer_->setRenderScale(1.f);
    std::string error;
    font_ = ui::Font::load(ui::Font::kDefaultFile, error);
    ASSERT_TRUE(font_) << error;
    ui_ = std::make_unique<ui::UiSystem>(world_.engine, input_, *font_);
    system_ = std::make_unique<render::RenderSystem>(world_.engine, *renderer_);
    system_->setUi(ui_.get());
    engine::Scene& scene = world_.engine.scene();
    scene.system<render::RenderSettings>().look.shadows.enabled = false;
    box(scene, "Under", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
    box(scene, "East", {60.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    box(scene, "North", {0.f, 0.f, 60.f}, {0.f, 1.f, 0.f});
  }

  static minimap::MiniMapHudLayout largeMap() {
    minimap::MiniMapHudLayout layout;
    layout.mapSide = 600.f;
    return layout;
  }

  void box(engine::Scene& scene, const char* name, glm::vec3 at, glm::vec3 colour) {
    engine::SceneObject& object = scene.createObject(name);
    object.transform().setPosition(at);
    object.addComponent<render::MeshRenderer>(render::MeshBuilder::box({24.f, 1.f, 24.f}),
                                              std::make_shared<render::Material>(glm::vec4(colour, 1.f)));
  }

  // The screen's pixel at a place on the map image, 0..1 from its top-left.
  glm::u8vec4 onMap(const render::Image& image, glm::vec2 at) const {
    const glm::ivec2 p(mapRect_.min + at * mapRect_.size);
    return image.pixel(p.x, p.y);
  }

  // Runs a frame (the map places its camera and decides whether it draws), then draws it.
  render::Image drawn() {
    world_.step();
    const glm::vec2 screen(renderer_->screenSize());
    for (const ui::CanvasLayout& canvas : ui::layOutCanvases(world_.engine, screen))
      for (const ui::LaidOutElement& element : canvas.elements)
        if (element.object == &world_.hud.map->object()) mapRect_ = element.rect;
    EXPECT_GT(mapRect_.size.x, 100.f);
    EXPECT_EQ(system_->takeScreenshot(dir_.path() / "map.png"), "");
    return renderer_->readBackBuffer();
  }

  render::GlRenderer* renderer_ = nullptr;
  testing_support::MapWorld world_{largeMap()};
  input::Input input_;
  std::unique_ptr<ui::Font> font_;
  std::unique_ptr<ui::UiSystem> ui_;
  std::unique_ptr<render::RenderSystem> system_;
  testing_support::TempDir dir_;
  ui::Rect mapRect_;
};

TEST_F(MiniMapRenderTest, TheMapImageShowsTheGroundUnderTheCameraNorthUp) {
  const render::Image image = drawn();
  EXPECT_TRUE(dominated(onMap(image, {0.5f, 0.5f}), 0)) << "the box under the player fills the middle";
  EXPECT_TRUE(dominated(onMap(image, {0.85f, 0.5f}), 2)) << "east is on the right";
  EXPECT_TRUE(dominated(onMap(image, {0.5f, 0.15f}), 1)) << "north is at the top";
  EXPECT_FALSE(dominated(onMap(image, {0.15f, 0.85f}), 0)) << "nothing red in the south-west";

  // The player drives east: the map follows, and the blue box comes to the middle.
  world_.player->transform().setPosition({60.f, 0.f, 0.f});
  EXPECT_TRUE(dominated(onMap(drawn(), {0.5f, 0.5f}), 2));
}

// As the game runs it: the map is drawn after the screen, and the UI shows
// that picture from the next frame on.
TEST_F(MiniMapRenderTest, AMapDrawnAfterTheScreenShowsInTheFramesThatFollow) {
  world_.engine.addFrameListener(*system_);
  auto mapAfterFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) world_.step();
    return renderer_->readBackBuffer();
  };
  drawn();  // places the map on the screen
  EXPECT_TRUE(dominated(onMap(mapAfterFrames(10), {0.5f, 0.5f}), 0));
  world_.player->transform().setPosition({60.f, 0.f, 0.f});
  EXPECT_TRUE(dominated(onMap(mapAfterFrames(10), {0.5f, 0.5f}), 2)) << "the map follows the player";
  world_.engine.removeFrameListener(*system_);
}

}  // namespace
