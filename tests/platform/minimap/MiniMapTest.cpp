/*
 * Puts a map camera over a player in a small world, runs frames and checks where the camera
 * stands, which height it has and when it draws. Setters and zoom calls change the height at once;
 * the camera's position follows in the next frame and is therefore read after world.step(). Full
 * screen borrows the maximum height and a larger layout, after which the player's own height and
 * the corner must come back.
 */
#include "platform/minimap/MiniMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "tests/platform/minimap/MapWorld.h"

namespace {

using minimap::MiniMap;
using testing_support::MapWorld;

constexpr float kNear = 1e-3f;

TEST(MiniMap, LooksStraightDownOnTheTargetNorthUpAndFollowsIt) {
  MapWorld world;
  world.player->transform().setPosition({3.f, 10.f, 7.f});
  world.step();
  EXPECT_LT(glm::distance(world.cameraPosition(), glm::vec3(3.f, 10.f + world.map->cameraHeight(), 7.f)), kNear);
  const engine::Transform& view = world.map->transform();
  // The vectors have length one, so 0.9999 allows a tilt of about 0.8 degrees. Forward alone would
  // leave the map free to spin about its view axis; up and right pin that down.
  EXPECT_GT(glm::dot(view.forward(), glm::vec3(0, -1, 0)), 0.9999f);
  EXPECT_GT(glm::dot(view.up(), glm::vec3(0, 0, 1)), 0.9999f) << "north at the top of the picture";
  EXPECT_GT(glm::dot(view.right(), glm::vec3(1, 0, 0)), 0.9999f);

  // A turning car does not turn the map.
  world.player->transform().setPositionAndRotation({-40.f, 2.f, 90.f}, engine::Transform::fromEuler({0, 135, 0}));
  world.step();
  EXPECT_LT(glm::distance(world.cameraPosition(), glm::vec3(-40.f, 2.f + world.map->cameraHeight(), 90.f)), kNear);
  EXPECT_GT(glm::dot(view.up(), glm::vec3(0, 0, 1)), 0.9999f);
  // The camera hangs cameraHeight above the car, so a nearer far plane would cut away the ground
  // under it.
  EXPECT_GT(world.map->camera()->farClip(), world.map->cameraHeight()) << "the ground under the car is drawn";
}

TEST(MiniMap, ZoomStepsStayBetweenTheMinimumAndTheMaximumHeight) {
  MapWorld world;
  MiniMap& map = *world.map;
  map.setCameraHeight(150.f);
  // Rows run in order on one map, each starting from the height the row before left. The repeated
  // 50 and 350 are steps that met a limit and changed nothing.
  const struct {
    void (MiniMap::*step)();
    float expected;
  } steps[] = {
      {&MiniMap::zoomIn, 100.f},  {&MiniMap::zoomIn, 50.f},   {&MiniMap::zoomIn, 50.f},
      {&MiniMap::zoomOut, 100.f}, {&MiniMap::zoomOut, 150.f}, {&MiniMap::zoomOut, 200.f},
      {&MiniMap::zoomOut, 250.f}, {&MiniMap::zoomOut, 300.f}, {&MiniMap::zoomOut, 350.f},
      {&MiniMap::zoomOut, 350.f},
  };
  for (const auto& s : steps) {
    (map.*s.step)();
    EXPECT_FLOAT_EQ(map.cameraHeight(), s.expected);
  }
  world.step();
  EXPECT_NEAR(world.cameraPosition().y, 350.f, kNear) << "the camera moves to the new height";

  map.setCameraHeight(1.f);
  EXPECT_FLOAT_EQ(map.cameraHeight(), MiniMap::kMinCameraHeight);
  map.setCameraHeight(1e6f);
  EXPECT_FLOAT_EQ(map.cameraHeight(), map.maxCameraHeight());
}

TEST(MiniMap, ChangingTheMaximumKeepsTheHeightUnderItAndRefusesNonNumbers) {
  MapWorld world;
  MiniMap& map = *world.map;
  // The ceiling has to go up first: under the 350 seen in the zoom test, a height of 1000 would be
  // cut down to it.
  map.setMaxCameraHeight(2000.f);
  map.setCameraHeight(1000.f);
  // Twenty steps of 50 lead from 1000 to 2000; the last ten push against the ceiling.
  for (int i = 0; i < 30; ++i) map.zoomOut();
  EXPECT_FLOAT_EQ(map.cameraHeight(), 2000.f) << "the level's larger ceiling lets the player zoom out further";

  map.setMaxCameraHeight(350.f);
  EXPECT_FLOAT_EQ(map.cameraHeight(), 350.f);
  // A ceiling under the lowest height is raised to it, so the range shrinks to one height but does
  // not turn inside out.
  map.setMaxCameraHeight(10.f);
  EXPECT_FLOAT_EQ(map.maxCameraHeight(), MiniMap::kMinCameraHeight) << "never below the lowest zoom step";
  EXPECT_FLOAT_EQ(map.cameraHeight(), MiniMap::kMinCameraHeight);

  // Capturing starts after the valid calls, so the two lines counted below belong to the two
  // refused ones. Infinity is refused too, while a merely huge number such as 1e6 is clamped.
  engine::LogCapture log;
  map.setMaxCameraHeight(NAN);
  map.setCameraHeight(INFINITY);
  EXPECT_FLOAT_EQ(map.maxCameraHeight(), MiniMap::kMinCameraHeight);
  EXPECT_FLOAT_EQ(map.cameraHeight(), MiniMap::kMinCameraHeight);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("must be a number"));
}

TEST(MiniMap, FullScreenShowsTheMaximumHeightLargeAndGivesBackTheCorner) {
  MapWorld world;
  MiniMap& map = *world.map;
  auto& frame = *world.hud.frame->object().getComponent<ui::RectTransform>();
  const ui::Rect screen{{0.f, 0.f}, {1280.f, 720.f}};
  const ui::Rect corner = frame.resolve(screen);
  map.setCameraHeight(100.f);

  auto& buttons = *world.hud.fullScreen->object().parent()->getComponent<ui::RectTransform>();
  const ui::Rect buttonsInCorner = buttons.resolve(screen);
  const engine::SceneObject& backdrop = *world.hud.canvasObject->findChild("Backdrop");
  EXPECT_FALSE(backdrop.activeSelf());

  map.toggleFullScreen();
  EXPECT_TRUE(map.fullScreen());
  EXPECT_FLOAT_EQ(map.cameraHeight(), map.maxCameraHeight());
  const ui::Rect large = frame.resolve(screen);
  const ui::Rect beside = buttons.resolve(screen);
  const float margin = map.settings.fullScreenMargin;
  EXPECT_FLOAT_EQ(large.min.x, margin) << "it fills the screen";
  EXPECT_FLOAT_EQ(large.min.y, margin);
  EXPECT_FLOAT_EQ(large.max().y, screen.size.y - margin);
  EXPECT_FLOAT_EQ(beside.max().x, screen.size.x - margin) << "its buttons stand at the top right";
  EXPECT_FLOAT_EQ(beside.min.y, margin);
  EXPECT_FLOAT_EQ(large.max().x + map.settings.fullScreenGap, beside.min.x) << "beside it, not over it";
  EXPECT_TRUE(backdrop.activeSelf()) << "the race dimmed behind it";
  EXPECT_EQ(map.texture()->height(), map.settings.fullScreenTextureSide) << "the large map gets a sharper picture";
  EXPECT_NEAR(static_cast<float>(map.texture()->width()) / map.texture()->height(), large.size.x / large.size.y, 0.01f)
      << "in the shape it is shown in";
  world.step();
  EXPECT_NEAR(world.cameraPosition().y, map.maxCameraHeight(), kNear);

  // Raised while full screen is on: the height shown is not a copy taken at the toggle, and the
  // player's own 100 outlives the change.
  map.setMaxCameraHeight(2000.f);
  EXPECT_FLOAT_EQ(map.cameraHeight(), 2000.f) << "full screen follows the ceiling";

  map.toggleFullScreen();
  EXPECT_FLOAT_EQ(map.cameraHeight(), 100.f);
  EXPECT_EQ(frame.resolve(screen), corner);
  EXPECT_EQ(buttons.resolve(screen), buttonsInCorner);
  EXPECT_FALSE(backdrop.activeSelf());
  EXPECT_EQ(map.texture()->width(), map.settings.cornerTextureSide);

  // A zoom step leaves full screen and steps from the player's own height.
  map.toggleFullScreen();
  // From 100 the step gives 150; taken from the full-screen height it would have stayed at the
  // ceiling of 2000.
  map.zoomOut();
  EXPECT_FALSE(map.fullScreen());
  EXPECT_FLOAT_EQ(map.cameraHeight(), 150.f);
  EXPECT_EQ(frame.resolve(screen), corner);
}

TEST(MiniMap, AMissingOrDestroyedTargetLeavesTheCameraWhereItWas) {
  MapWorld world;
  world.player->transform().setPosition({5.f, 0.f, 5.f});
  world.step();
  const glm::vec3 before = world.cameraPosition();

  world.map->setTarget(nullptr);
  // A zoom without a target must not move the camera, not even by rounding, hence the exact
  // comparison.
  world.map->zoomIn();
  world.step(3);
  EXPECT_EQ(world.cameraPosition(), before);

  world.map->setTarget(world.player);
  // Undoes the zoom in above, so a frame that still follows the player puts the camera back on the
  // same spot.
  world.map->zoomOut();
  world.engine.destroy(*world.player);
  world.step(3);
  EXPECT_EQ(world.map->target(), nullptr);
  EXPECT_LT(glm::distance(world.cameraPosition(), before), kNear);
  world.map->toggleFullScreen();
  world.step();
  EXPECT_LT(glm::distance(world.cameraPosition(), before), kNear);
}

TEST(MiniMap, TheStartSetUpRunsOnceBeforeTheFirstFrame) {
  MapWorld world;
  int runs = 0;
  world.map->startSetUp = [&runs](MiniMap& map) {
    ++runs;
    map.setTarget(map.engine().findWithTag("Player"));
    map.setMaxCameraHeight(2000.f);
  };
  // Clearing the target leaves the set-up as the only source for the one found below.
  world.map->setTarget(nullptr);
  world.player->transform().setPosition({0.f, 0.f, 50.f});
  world.step(2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(world.map->target(), world.player);
  EXPECT_FLOAT_EQ(world.map->maxCameraHeight(), 2000.f);
  EXPECT_NEAR(world.cameraPosition().z, 50.f, kNear);
}

TEST(MiniMap, TheCameraDrawsOnlyWhileTheCanvasIsShown) {
  MapWorld world;
  render::NullRenderer renderer;
  render::RenderSystem rendering(world.engine, renderer);
  world.engine.addFrameListener(rendering);
  EXPECT_EQ(world.hud.map->texture(), world.map->texture()->id());

  // Each middle row switches off one condition; the last switches all on again to show that
  // drawing resumes.
  const struct {
    bool canvasEnabled;
    bool hudActive;
    bool mapEnabled;
    size_t views;
  } cases[] = {
      {true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0},
      {true, true, true, 1},
  };
  for (const auto& c : cases) {
    world.hud.canvas->setEnabled(c.canvasEnabled);
    world.hudRoot->setActive(c.hudActive);
    world.map->setEnabled(c.mapEnabled);
    world.step();
    EXPECT_EQ(rendering.lastFrame().textureViews.size(), c.views)
        << "canvas " << c.canvasEnabled << ", HUD " << c.hudActive << ", map " << c.mapEnabled;
    // A disabled map draws nothing yet still counts as shown: the canvas and the HUD alone decide
    // that.
    EXPECT_EQ(world.map->shown(), c.canvasEnabled && c.hudActive);
  }
  // The listener is declared after the world and so destroyed before it; left registered, it would
  // be a dead object the engine still knows.
  world.engine.removeFrameListener(rendering);
}

}  // namespace
