#include "platform/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

// The decoder itself is compiled into this program by PngFileTest.cpp.
#include <stb/stb_image.h>

#include <GLES3/gl3.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneGatherer.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TempDir.h"

namespace {

using render::Material;
using render::MeshRenderer;

constexpr int kWidth = testing_support::OffscreenGl::kWidth;
constexpr int kHeight = testing_support::OffscreenGl::kHeight;
const glm::vec3 kSkyTop{0.1f, 0.3f, 0.9f};
const glm::vec3 kHorizon{0.9f, 0.9f, 0.9f};
const glm::vec3 kAmbient{0.3f};

using testing_support::luminance;
using testing_support::pixelNear;

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    renderer_ = testing_support::OffscreenGl::renderer(whyNot);
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << whyNot;
    renderer_->setRenderScale(1.f);
    paint_ = std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1.f));
    engine_.registerScene(0, "boxes", [this](engine::Scene& scene) { buildBoxes(scene); });
    engine_.loadSceneNow(0);
  }

  // A box turned 45 degrees in front of a level camera, lit from the left:
  // its left face turns to the sun, its right face away. A small static box
  // to the right shares the material.
  void buildBoxes(engine::Scene& scene) {
    auto& look = scene.system<render::RenderSettings>().look;
    look.sky = {kSkyTop, kHorizon};
    engine::SceneObject& box = scene.createObject("Box");
    box.transform().setEulerAngles({0, 45, 0});
    box.addComponent<MeshRenderer>(render::MeshBuilder::box({2, 2, 2}), paint_);
    engine::SceneObject& small = scene.createObject("Small");
    small.transform().setPosition({2.6f, 0, 0});
    small.addComponent<MeshRenderer>(render::MeshBuilder::box({1, 1, 1}), paint_).setStatic(true);

    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -6});
    camera.addComponent<render::Camera>().setFieldOfView(60.f);

    auto& sun = scene.createObject("Sun").addComponent<render::DirectionalLight>();
    sun.setDirection({1.f, -0.5f, 0.2f});
    sun.setColor(glm::vec3(1.f));
    sun.setAmbient(kAmbient);
  }

  render::Image drawn() {
    gatherer_.gather(engine_, frame_);
    renderer_->draw(frame_);
    return renderer_->readBackBuffer();
  }

  // Seen from straight above with the sun low in the east, a tile each side
  // of the box, each an item of its own.
  void lookDownOnTwoTilesWithTheSunLow() {
    engine::SceneObject* camera = engine_.find("Main Camera");
    ASSERT_NE(camera, nullptr);
    camera->transform().setPositionAndRotation({0, 10, 0}, engine::Transform::fromEuler({90.f, 0.f, 0.f}));
    engine_.find("Sun")->getComponent<render::DirectionalLight>()->setDirection({-1.f, -0.8f, 0.f});
    auto white = std::make_shared<Material>(glm::vec4(1.f));
    for (const float x : {-3.5f, 3.5f}) {
      engine::SceneObject& tile = engine_.scene().createObject("Tile");
      tile.transform().setPosition({x, -1.1f, 0.f});
      tile.addComponent<MeshRenderer>(render::MeshBuilder::box({5, 0.1f, 5}), white);
    }
  }
  // The pixel over the tiles' top `x` metres east of the box, in that view.
  static glm::u8vec4 onTiles(const render::Image& image, float x) {
    // 11 m under the camera half the view's height spans 11 tan 30 = 6.35 m.
    const float pixelsPerMetre = (kHeight / 2.f) / (11.f * std::tan(glm::radians(30.f)));
    return image.pixel(kWidth / 2 + static_cast<int>(x * pixelsPerMetre), kHeight / 2);
  }

  render::GlRenderer* renderer_ = nullptr;
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
  render::SceneGatherer gatherer_;
  render::FrameContent frame_;
  std::shared_ptr<Material> paint_;
};

// Screen spots of the scene above.
constexpr glm::ivec2 kTop{kWidth / 2, 0};
constexpr glm::ivec2 kLitFace{kWidth / 2 - 30, kHeight / 2};
constexpr glm::ivec2 kShadedFace{kWidth / 2 + 30, kHeight / 2};
constexpr glm::ivec2 kSmallBox{258, kHeight / 2};

TEST_F(GlRendererTest, DrawsTheSkyAndABoxLitFromOneSide) {
  const render::Image image = drawn();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // The top edge looks 30 degrees up: the gradient's sqrt(sin 30) of the way to the top colour.
  EXPECT_TRUE(pixelNear(image.pixel(kTop.x, kTop.y), glm::mix(kHorizon, kSkyTop, std::sqrt(0.5f)), 4));
  EXPECT_TRUE(pixelNear(image.pixel(kTop.x, kHeight - 1), kHorizon)) << "below the horizon the sky stays at its horizon colour";

  const glm::u8vec4 lit = image.pixel(kLitFace.x, kLitFace.y);
  const glm::u8vec4 shaded = image.pixel(kShadedFace.x, kShadedFace.y);
  EXPECT_GT(luminance(lit), luminance(shaded) + 150) << "the face towards the sun is brighter";
  EXPECT_TRUE(pixelNear(shaded, glm::vec3(0.8f) * kAmbient)) << "the face away from the sun has the ambient alone";
}

TEST_F(GlRendererTest, TheGroundFarBelowMeetsTheSkyAlongATiltedHorizon) {
  auto& look = engine_.scene().system<render::RenderSettings>().look;
  look.sky.ground = true;
  look.sky.groundHeight = -10.f;
  look.sky.groundColour = {0.9f, 0.1f, 0.1f};
  look.fog.enabled = false;
  // Rolled a twelfth of a turn: the horizon crosses the view's middle at a slope of tan 30 degrees.
  engine_.find("Main Camera")->transform().setEulerAngles({0.f, 0.f, 30.f});
  const render::Image image = drawn();
  // Per column near either edge, the first row of ground under the sky, every pixel one or the other.
  auto horizonRow = [&image](int x) {
    int firstGround = -1;
    for (int y = 0; y < kHeight; ++y) {
      const glm::u8vec4 p = image.pixel(x, y);
      const bool ground = p.r > p.b + 40, sky = p.b > p.r;
      EXPECT_TRUE(ground || sky) << "neither sky nor ground at " << x << ", " << y;
      if (ground && firstGround < 0) firstGround = y;
      if (firstGround >= 0) {
        EXPECT_TRUE(ground) << "sky under the ground at " << x << ", " << y;
      }
    }
    return firstGround;
  };
  const float rise = std::tan(glm::radians(30.f)) * (kWidth * 0.4f);
  const int left = horizonRow(kWidth / 10), right = horizonRow(kWidth * 9 / 10);
  EXPECT_NEAR(std::abs(left - right), 2.f * rise, 4.f);
  EXPECT_NEAR((left + right) * 0.5f, kHeight * 0.5f, 3.f);
}

// Seen from straight above with the sun low in the east: the box's shadow
// falls west of it on the tile there, the tile to the east is in full sun.
// Each tile is an item of its own, so each must be drawn by the program
// that reads the shadow map.
TEST_F(GlRendererTest, TheBoxCastsItsShadowOnATileBesideIt) {
  lookDownOnTwoTilesWithTheSunLow();
  const render::Image image = drawn();
  const glm::u8vec4 inShadow = onTiles(image, -2.5f), inSun = onTiles(image, 2.5f);
  EXPECT_TRUE(pixelNear(inShadow, kAmbient)) << "the tile west of the box gets the ambient alone";
  EXPECT_GT(luminance(inSun), luminance(inShadow) + 100);
}

// As the game draws a frame: prepared (its shadow map under way), then the
// frame before presented, then drawn. The picture is the one drawn at once,
// shadow and all.
TEST_F(GlRendererTest, AFramePreparedBeforeTheLastOneIsPresentedDrawsTheSamePicture) {
  lookDownOnTwoTilesWithTheSunLow();
  const render::Image atOnce = drawn();
  renderer_->present();
  gatherer_.gather(engine_, frame_);
  renderer_->prepare(frame_);
  renderer_->present();
  renderer_->draw(frame_);
  const render::Image prepared = renderer_->readBackBuffer();
  EXPECT_TRUE(prepared.rgba == atOnce.rgba);
  EXPECT_GT(luminance(onTiles(prepared, 2.5f)), luminance(onTiles(prepared, -2.5f)) + 100) << "the shadow shows";
}

TEST_F(GlRendererTest, AMaterialColourChangeShowsInTheNextFrame) {
  const render::Image before = drawn();
  EXPECT_TRUE(pixelNear(before.pixel(kShadedFace.x, kShadedFace.y), glm::vec3(0.8f) * kAmbient));
  paint_->setColor({1.f, 0.f, 0.f, 1.f});
  const render::Image after = drawn();
  EXPECT_TRUE(pixelNear(after.pixel(kShadedFace.x, kShadedFace.y), glm::vec3(1.f, 0.f, 0.f) * kAmbient));
  const glm::u8vec4 small = after.pixel(kSmallBox.x, kSmallBox.y);
  EXPECT_GT(small.r, 60) << "the batched box shares the material";
  EXPECT_EQ(small.g, 0);
  EXPECT_EQ(small.b, 0);
}

TEST_F(GlRendererTest, GlowingSurfacesKeepTheirColourAndSeeThroughOnesBlendOverTheRest) {
  paint_->setGlows(true);
  paint_->setColor({0.2f, 0.9f, 0.4f, 1.f});
  const render::Image glowing = drawn();
  EXPECT_TRUE(pixelNear(glowing.pixel(kShadedFace.x, kShadedFace.y), {0.2f, 0.9f, 0.4f})) << "unlit by the sun";
  EXPECT_TRUE(pixelNear(glowing.pixel(kLitFace.x, kLitFace.y), {0.2f, 0.9f, 0.4f}));

  // A see-through pane between the camera and the box.
  paint_->setGlows(false);
  paint_->setColor({0.8f, 0.8f, 0.8f, 1.f});
  auto glass = std::make_shared<Material>(glm::vec4(1.f, 0.f, 0.f, 0.5f));
  glass->setGlows(true);
  glass->setSeeThrough(true);
  engine::SceneObject& pane = engine_.scene().createObject("Pane");
  pane.transform().setPosition({0.f, 0.f, -3.f});
  pane.addComponent<MeshRenderer>(render::MeshBuilder::box({4.f, 4.f, 0.05f}), glass);
  const render::Image behind = drawn();
  const glm::vec3 shadedBox = glm::vec3(0.8f) * kAmbient;
  EXPECT_TRUE(pixelNear(behind.pixel(kShadedFace.x, kShadedFace.y), glm::mix(shadedBox, {1.f, 0.f, 0.f}, 0.5f), 4))
      << "half the pane over the box";
  EXPECT_TRUE(pixelNear(behind.pixel(kTop.x, kHeight - 1), glm::mix(kHorizon, {1.f, 0.f, 0.f}, 0.5f), 4))
      << "and over the sky";
  engine_.destroy(pane);
  engine_.frame();
}

TEST_F(GlRendererTest, ACameraThatDrawsNoDetailsLeavesThemOut) {
  engine::SceneObject& box = *engine_.find("Box");
  auto& camera = *engine_.findWithTag("MainCamera")->getComponent<render::Camera>();
  box.getComponent<MeshRenderer>()->setDetail(true);
  EXPECT_GT(luminance(drawn().pixel(kLitFace.x, kLitFace.y)), 400) << "the main camera draws details";
  camera.setDrawsDetails(false);
  const render::Image without = drawn();
  EXPECT_TRUE(pixelNear(without.pixel(kShadedFace.x, kShadedFace.y), kHorizon, 6)) << "the box is a detail, left out";
  EXPECT_GT(without.pixel(kSmallBox.x, kSmallBox.y).r, 30) << "the static box is no detail";
  camera.setDrawsDetails(true);
  box.getComponent<MeshRenderer>()->setDetail(false);
}

TEST_F(GlRendererTest, APatternedSurfaceVariesOverItsFace) {
  auto spread = [&] {
    const render::Image image = drawn();
    int lowest = 1000, highest = 0;
    for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
      for (int x = kLitFace.x - 10; x < kLitFace.x + 10; ++x) {
        lowest = std::min(lowest, luminance(image.pixel(x, y)));
        highest = std::max(highest, luminance(image.pixel(x, y)));
      }
    return highest - lowest;
  };
  const int plain = spread();
  paint_->setPattern(render::SurfacePattern::Asphalt);
  EXPECT_GT(spread(), plain + 20) << "asphalt has grain a plain face has not";
  paint_->setPattern(render::SurfacePattern::None);
}

TEST_F(GlRendererTest, MultisamplingSmoothsTheEdgesOfTheWorld) {
  // Going down each column above the box's left face: the pixels between the
  // sky and the box that are neither.
  auto mixedEdgePixels = [&] {
    const render::Image image = drawn();
    int mixed = 0;
    for (int x = kWidth / 2 - 60; x < kWidth / 2 - 5; ++x)
      for (int y = 1; y < kHeight / 2; ++y) {
        const int above = luminance(image.pixel(x, y - 1)), here = luminance(image.pixel(x, y));
        if (std::abs(here - above) < 12) continue;
        const int below = luminance(image.pixel(x, y + 1));
        mixed += here > std::min(above, below) + 12 && here < std::max(above, below) - 12;
        break;
      }
    return mixed;
  };
  renderer_->setMultisamples(0);
  const int hard = mixedEdgePixels();
  renderer_->setMultisamples(4);
  const int smooth = mixedEdgePixels();

  renderer_->setMultisamples(0);
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  if (most < 2) GTEST_SKIP() << "this GPU offers no multisampling";
  EXPECT_GT(smooth, hard + 25) << "of 55 columns";
}

TEST_F(GlRendererTest, ALostContextIsRebuiltFromTheCpuSide) {
  const render::Image before = drawn();
  std::string error;
  ASSERT_TRUE(testing_support::OffscreenGl::window().rebuildContext(error)) << error;
  const render::Image after = drawn();
  for (glm::ivec2 at : {kTop, kLitFace, kShadedFace, kSmallBox})
    EXPECT_EQ(after.pixel(at.x, at.y), before.pixel(at.x, at.y)) << "at " << at.x << ", " << at.y;
}

// The small static box is drawn through a merged batch, which leaves its
// arrays to the GPU (and makes them again for a new context, as the test of
// a lost context shows).
TEST_F(GlRendererTest, AMergedBatchKeepsNoArraysOnceDrawn) {
  drawn();
  int batches = 0;
  for (const render::DrawItem& item : frame_.items) {
    if (item.mesh->indexCount() == 0 || item.mesh->vertices().capacity() > 0) continue;
    ++batches;
  }
  EXPECT_EQ(batches, 1) << "the small box's batch, and only it";
}

TEST_F(GlRendererTest, TheWindowGoesFullScreenAndBackAndAnswersADeviceReset) {
  render::Window& window = testing_support::OffscreenGl::window();
  ASSERT_FALSE(window.fullscreen());
  window.toggleFullscreen();
  EXPECT_TRUE(window.fullscreen());
  window.toggleFullscreen();
  EXPECT_FALSE(window.fullscreen());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  EXPECT_FALSE(window.handleEvent(key)) << "keys are the game's, read through its input";
  // The offscreen driver does not give the windowed size back as a desktop does.
  SDL_SetWindowSize(window.sdlWindow(), kWidth, kHeight);
  ASSERT_EQ(window.drawableSize(), glm::ivec2(kWidth, kHeight));

  const render::Image before = drawn();
  const auto token = window.contextToken();
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  EXPECT_TRUE(window.handleEvent(reset));
  EXPECT_TRUE(token.expired()) << "the old context is gone";
  const render::Image after = drawn();
  EXPECT_EQ(after.pixel(kLitFace.x, kLitFace.y), before.pixel(kLitFace.x, kLitFace.y));
}

TEST_F(GlRendererTest, RenderScaleDrawsTheSameViewSmallerAndStretchesIt) {
  const render::Image full = drawn();
  renderer_->setRenderScale(0.5f);
  const render::Image half = drawn();
  ASSERT_EQ(half.width, kWidth);
  for (glm::ivec2 at : {kTop, kLitFace, kShadedFace})
    EXPECT_TRUE(pixelNear(half.pixel(at.x, at.y), glm::vec3(full.pixel(at.x, at.y)) / 255.f, 6)) << at.x << ", " << at.y;
  renderer_->setRenderScale(0.01f);
  EXPECT_FLOAT_EQ(renderer_->renderScale(), 0.25f);
}

// A long road, as a track is: merged into a few batches per material and
// cell, and the cells out of view are never drawn.
TEST_F(GlRendererTest, ALongRoadOfStaticPiecesTakesFewDrawCallsAndSkipsTheCellsOutOfView) {
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 5; ++i) materials.push_back(std::make_shared<Material>(glm::vec4(0.2f * i, 0.6f, 0.3f, 1.f)));
  const auto road = render::MeshBuilder::box({8.f, 0.5f, 10.f});
  constexpr int kPieces = 500;
  for (int i = 0; i < kPieces; ++i) {
    engine::SceneObject& piece = engine_.scene().createObject("Piece");
    piece.transform().setPosition({0.f, -3.f, i * 10.f});
    piece.addComponent<MeshRenderer>(road, materials[i % 5]).setStatic(true);
  }
  drawn();
  EXPECT_LT(renderer_->lastCounters().drawCalls, 150);
  const long everyPiece = kPieces * static_cast<long>(road->triangleCount());
  EXPECT_LT(renderer_->lastCounters().triangles, everyPiece / 2) << "in the shadow map and the view together";
}

// Past the fog's end a surface would be the fog's colour all over: it is
// left out, and only it (the box before the camera is nearer than that).
TEST_F(GlRendererTest, ASurfaceWhollyPastTheFogsEndIsLeftOut) {
  engine::SceneObject& far = engine_.scene().createObject("Far");
  far.transform().setPosition({-30.f, 0.f, 60.f});
  far.addComponent<MeshRenderer>(render::MeshBuilder::box({20.f, 20.f, 20.f}), paint_);
  auto& fog = engine_.scene().system<render::RenderSettings>().look.fog;
  fog.enabled = true;
  fog.start = 5.f;
  fog.end = 200.f;
  drawn();
  const long throughTheFog = renderer_->lastCounters().drawCalls;
  fog.end = 40.f;
  drawn();
  EXPECT_EQ(renderer_->lastCounters().drawCalls, throughTheFog - 1);
}

// Painted strips seen thinner than a quarter of a pixel are left out; the
// same strips made wide enough to show are drawn.
TEST_F(GlRendererTest, StripsTooNarrowToShowAreLeftOut) {
  auto lines = std::make_shared<Material>(glm::vec4(1.f));
  engine::SceneObject& far = engine_.scene().createObject("Far");
  far.transform().setPosition({-3.f, 2.f, 30.f});
  far.addComponent<MeshRenderer>(render::MeshBuilder::box({1.f, 1.f, 1.f}), lines);
  lines->setNarrowest(1.f);
  drawn();
  const long wide = renderer_->lastCounters().drawCalls;
  lines->setNarrowest(0.001f);
  drawn();
  EXPECT_EQ(renderer_->lastCounters().drawCalls, wide - 1);
}

// Where nobody shows the frames, the swap waits for nothing: presenting must
// keep the driver at most one frame behind, or it queues frame after frame.
TEST_F(GlRendererTest, PresentingLeavesTheDriverAtMostOneFrameToDraw) {
  // Walls over the whole view, each nearer than the last, so every one is
  // shaded everywhere: a frame the driver is still drawing when the next is made.
  for (int i = 0; i < 400; ++i) {
    engine::SceneObject& wall = engine_.scene().createObject("Wall");
    wall.transform().setPosition({0.f, 0.f, 40.f - 0.08f * static_cast<float>(i)});
    wall.addComponent<MeshRenderer>(render::MeshBuilder::box({200.f, 200.f, 0.01f}), paint_);
  }
  gatherer_.gather(engine_, frame_);
  renderer_->draw(frame_);
  const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  renderer_->present();
  renderer_->draw(frame_);
  renderer_->present();
  const GLenum state = glClientWaitSync(drawn, 0, 0);
  glDeleteSync(drawn);
  EXPECT_TRUE(state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED)
      << "the first frame was still waiting to be drawn after the second was presented";
}

// The renderer lets the driver's compiler go once its programs are built;
// the statistics overlay's program, made when first shown, comes after that.
TEST_F(GlRendererTest, TheStatisticsOverlayBuiltAfterTheOtherProgramsStillDraws) {
  const render::Image plain = drawn();
  frame_.overlayLines = {"frame 16.7 ms", "draw calls 12"};
  renderer_->draw(frame_);
  const render::Image shown = renderer_->readBackBuffer();
  frame_.overlayLines.clear();
  // Inside the overlay's dark panel, before its text starts.
  EXPECT_LT(luminance(shown.pixel(10, 10)), luminance(plain.pixel(10, 10)) / 2);
  EXPECT_EQ(shown.pixel(kWidth - 10, 10), plain.pixel(kWidth - 10, 10)) << "the rest of the view is as it was";
}

TEST_F(GlRendererTest, AScreenshotIsAPngOfTheWindowTheRightWayUp) {
  testing_support::TempDir dir;
  render::RenderSystem system(engine_, *renderer_);
  const std::filesystem::path file = dir.path() / "shot.png";
  ASSERT_EQ(system.takeScreenshot(file), "");
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  auto at = [&](glm::ivec2 p) {
    const stbi_uc* q = pixels + (static_cast<size_t>(p.y) * w + p.x) * 4;
    return glm::u8vec4(q[0], q[1], q[2], q[3]);
  };
  EXPECT_TRUE(pixelNear(at(kTop), glm::mix(kHorizon, kSkyTop, std::sqrt(0.5f)), 4)) << "the sky is at the top";
  EXPECT_GT(luminance(at(kLitFace)), luminance(at(kShadedFace)) + 150);
  EXPECT_EQ(at(kTop).a, 255);
  stbi_image_free(pixels);

  EXPECT_NE(system.takeScreenshot(dir.path() / "no such folder" / "shot.png"), "");
}

}  // namespace
