/*
 * Draws hand-made UI lists with the real GL ES renderer into an offscreen window and checks single
 * pixels of the result. Most tests build items, wrap them with listOf() and pass them to drawn(),
 * which gathers the scene, draws one frame and reads the back buffer. The renderer is shared by
 * the whole test program while the engine, scene and atlas belong to each test. The last test
 * takes the longer way, from canvas objects through UiSystem and RenderSystem. Coordinates are in
 * pixels from the top left, with y growing downwards.
 */
#include "platform/render/UiPass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneGatherer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeTriangles.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::pixelNear;

const glm::vec3 kBackground{0.9f, 0.9f, 0.9f};
const glm::vec3 kSkyTop{0.1f, 0.3f, 0.9f};

ui::RectItem rect(glm::vec2 min, glm::vec2 size, glm::vec4 color) {
  ui::RectItem item;
  item.rect = {min, size};
  item.color = color;
  return item;
}

// The UI over a scene whose screen shows only the background (no screen
// camera); a mini-map camera draws into a texture the UI can show.
class UiPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    renderer_ = testing_support::OffscreenGl::renderer(whyNot);
    // Skipping in SetUp also keeps the test body from running, so the tests can use renderer_
    // without checking it for null.
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << whyNot;
    // The renderer outlives each test, so the scale is set again here; the pixel positions below
    // hold for a scale of 1.
    renderer_->setRenderScale(1.f);
    engine_.registerScene(0, "ui", [this](engine::Scene& scene) {
      scene.system<render::RenderSettings>().look.sky = {kSkyTop, kBackground};
      auto& map = scene.createObject("MapCamera").addComponent<render::Camera>();
      map.setTargetTexture(mapTexture_);
    });
    engine_.loadSceneNow(0);
  }

  // Each call is one full frame for the gatherer, so it also moves a camera's redraw cadence on by
  // one. The picture is read from the back buffer without being presented.
  render::Image drawn(ui::DrawList list) {
    gatherer_.gather(engine_, frame_);
    frame_.ui = std::move(list);
    renderer_->draw(frame_);
    return renderer_->readBackBuffer();
  }

  ui::DrawList listOf(std::vector<ui::DrawItem> items) {
    ui::DrawList list;
    list.screenSize = {testing_support::OffscreenGl::kWidth, testing_support::OffscreenGl::kHeight};
    // The list stores only the address of the atlas, so an atlas put in its place must stay alive
    // until the list has been drawn.
    list.atlas = &atlas_;
    list.canvases.push_back({"canvas", 0, std::move(items)});
    return list;
  }

  // Not owned: OffscreenGl hands out the same renderer to other tests.
  render::GlRenderer* renderer_ = nullptr;
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
  render::SceneGatherer gatherer_;
  render::FrameContent frame_;
  std::shared_ptr<render::RenderTexture> mapTexture_ = std::make_shared<render::RenderTexture>(64, 64);
  // Two by two: full coverage top-left and bottom-right only.
  ui::GlyphAtlas atlas_{2, 2, {255, 0, 0, 255}, {}};
};

TEST_F(UiPassTest, RoundedCornersAndFillsCutTheirRectangles) {
  ui::RectItem rounded = rect({10, 10}, {60, 60}, {1, 0, 0, 1});
  // The top-left arc is centred on (30, 30). Pixel (12, 12) is about 25 pixels from there, beyond
  // the radius of 20, while x = 40 lies on the straight edge between the arcs.
  rounded.cornerRadius = 20.f;
  ui::RectItem bar = rect({100, 10}, {100, 20}, {0, 1, 0, 1});
  bar.fill = ui::FillMethod::Horizontal;
  // A quarter of 100 pixels puts the end of the bar at x = 125, which the samples at 124 and 126
  // enclose.
  bar.fillAmount = 0.25f;
  ui::RectItem dial = rect({220, 10}, {60, 60}, {0, 0, 1, 1});
  dial.fill = ui::FillMethod::Radial;
  // The dial's centre is (250, 40), so the three samples lie 15 pixels from it both ways, in the
  // top-right, top-left and bottom-right quadrants.
  dial.fillAmount = 0.25f;
  const render::Image image = drawn(listOf({rounded, bar, dial}));

  EXPECT_TRUE(pixelNear(image.pixel(40, 40), {1, 0, 0}));
  EXPECT_TRUE(pixelNear(image.pixel(40, 11), {1, 0, 0})) << "the straight part of the edge is kept";
  EXPECT_TRUE(pixelNear(image.pixel(12, 12), kBackground)) << "the corner is cut round";

  EXPECT_TRUE(pixelNear(image.pixel(110, 20), {0, 1, 0}));
  EXPECT_TRUE(pixelNear(image.pixel(124, 20), {0, 1, 0}));
  EXPECT_TRUE(pixelNear(image.pixel(126, 20), kBackground)) << "a quarter of 100 pixels from the left";

  // A quarter turn clockwise from twelve o'clock: the top-right quadrant only.
  EXPECT_TRUE(pixelNear(image.pixel(265, 25), {0, 0, 1}));
  EXPECT_TRUE(pixelNear(image.pixel(235, 25), kBackground));
  EXPECT_TRUE(pixelNear(image.pixel(265, 55), kBackground));
}

TEST_F(UiPassTest, GlyphsTakeTheAtlasCoverageAndLaterItemsBlendOnTop) {
  ui::GlyphRun run;
  run.color = {0, 0, 0, 1};
  // The quad stretches the whole 2 by 2 atlas over 40 pixels, so a texel covers 20. Pixel (45,
  // 105) falls in the empty top-right texel and (45, 135) in the full one below it.
  run.quads.push_back({{{10, 100}, {40, 40}}, {{0, 0}, {1, 1}}});
  ui::RectItem veil = rect({60, 100}, {40, 40}, {0, 0, 0, 0.5f});
  const render::Image image = drawn(listOf({run, veil}));
  // The atlas's first byte is its top-left corner.
  EXPECT_TRUE(pixelNear(image.pixel(15, 105), {0, 0, 0}));
  EXPECT_TRUE(pixelNear(image.pixel(45, 105), kBackground));
  EXPECT_TRUE(pixelNear(image.pixel(45, 135), {0, 0, 0}));
  // The background's 0.9 becomes 0.45, so the blend works directly on the stored colour values.
  EXPECT_TRUE(pixelNear(image.pixel(80, 120), kBackground * 0.5f)) << "half-transparent black halves what is under it";
}

TEST_F(UiPassTest, AnOutlineReachesBeyondItsGlyphsAndNeverIntoTheirNeighbours) {
  // Atlas texels of 20 pixels; the outline reaches 6 pixels.
  ui::GlyphRun run{{1, 1, 1, 1}, {1, 0, 0, 1}, 6.f, {}};
  // The glyph covers x 10 to 50 and y 100 to 140. The red samples lie four to six pixels outside
  // an inked texel, within reach, while (1, 105) is about nine away.
  run.quads.push_back({{{10, 100}, {40, 40}}, {{0, 0}, {1, 1}}});
  const render::Image image = drawn(listOf({run}));
  EXPECT_TRUE(pixelNear(image.pixel(15, 105), {1, 1, 1})) << "the glyph over its outline";
  EXPECT_TRUE(pixelNear(image.pixel(45, 135), {1, 1, 1}));
  EXPECT_TRUE(pixelNear(image.pixel(6, 105), {1, 0, 0})) << "left of the glyph";
  EXPECT_TRUE(pixelNear(image.pixel(55, 135), {1, 0, 0})) << "right of the glyph";
  EXPECT_TRUE(pixelNear(image.pixel(15, 96), {1, 0, 0})) << "above the glyph";
  EXPECT_TRUE(pixelNear(image.pixel(1, 105), kBackground)) << "beyond the reach";
  // The nearest ink is the lower right texel, which starts at y = 120, some 15 pixels below and so
  // out of reach.
  EXPECT_TRUE(pixelNear(image.pixel(55, 105), kBackground)) << "beside an empty texel";

  // Ink, padding, an empty glyph, padding, ink: the empty glyph's outline
  // reaches half into each inked texel.
  const ui::GlyphAtlas padded{5, 1, {255, 0, 0, 0, 255}, {}};
  ui::GlyphRun empty{{1, 1, 1, 1}, {1, 0, 0, 1}, 20.f, {}};
  // Across five texels, u from 0.4 to 0.6 selects texel 2, the empty one. At 20 pixels a texel,
  // the neighbouring ink would appear at x 260 to 280 and 340 to 360.
  empty.quads.push_back({{{300, 100}, {20, 20}}, {{0.4f, 0}, {0.2f, 1}}});
  ui::DrawList list = listOf({empty});
  list.atlas = &padded;
  const render::Image alone = drawn(std::move(list));
  int inked = 0;
  // The scan runs from x = 270 to 349, so it takes in ten pixels of each place where a neighbour's
  // ink would show.
  for (int y = 70; y < 150; ++y)
    for (int x = 270; x < 350; ++x) inked += !pixelNear(alone.pixel(x, y), kBackground);
  EXPECT_EQ(inked, 0) << "an empty glyph drew its neighbours' ink";
}

// An atlas that can bake its pixels again leaves them to the texture, and
// is asked for them only when a new context needs the texture made again.
TEST_F(UiPassTest, AnAtlasThatBakesAgainLeavesItsPixelsToTheTexture) {
  int bakes = 0;
  ui::GlyphAtlas atlas{2, 2, {255, 0, 0, 255}, [&] {
                         // Counts the calls, which tells a texture that was kept from one that was
                         // made again.
                         ++bakes;
                         return std::vector<uint8_t>{255, 0, 0, 255};
                       }};
  ui::GlyphRun run;
  run.color = {0, 0, 0, 1};
  run.quads.push_back({{{10, 100}, {40, 40}}, {{0, 0}, {1, 1}}});
  // Tests one full and one empty texel, so a texture that is blank or solid fails as well as one
  // that is missing.
  const auto glyphDrawn = [&] {
    ui::DrawList list = listOf({run});
    list.atlas = &atlas;
    const render::Image image = drawn(std::move(list));
    return pixelNear(image.pixel(15, 105), {0, 0, 0}) && pixelNear(image.pixel(45, 105), kBackground);
  };
  EXPECT_TRUE(glyphDrawn());
  // The capacity is checked because clearing a vector sets its size to zero but keeps its memory.
  EXPECT_EQ(atlas.pixels.capacity(), 0u) << "the texture holds them, and their memory is given back";
  EXPECT_TRUE(glyphDrawn());
  EXPECT_EQ(bakes, 0);
  std::string error;
  // A new context has none of the old one's textures, and the atlas no longer holds its pixels, so
  // the next draw can succeed only by baking them.
  ASSERT_TRUE(testing_support::OffscreenGl::window().rebuildContext(error)) << error;
  EXPECT_TRUE(glyphDrawn());
  EXPECT_EQ(bakes, 1) << "baked again for the new context's texture";
  EXPECT_EQ(atlas.pixels.capacity(), 0u);
}

TEST_F(UiPassTest, ShapesAreFilledWithASoftEdgeAndBatchWithTheRest) {
  // A star in a 120-pixel square at (20, 20), its centre near (80, 85).
  const ui::TriangleItem star = ui::shapeTriangles(*ui::icons::star(), {{20, 20}, {120, 120}}, {1, 0, 0, 1});
  ui::RectItem beside = rect({200, 20}, {40, 40}, {0, 0, 1, 1});
  drawn(listOf({beside}));
  // The count covers the whole frame, not just the UI, so the rectangle's own frame serves as the
  // baseline. An equal count with the star added means that its triangles joined the rectangle's
  // batch.
  const long rectangleAlone = renderer_->lastCounters().drawCalls;
  const render::Image image = drawn(listOf({star, beside}));
  EXPECT_EQ(renderer_->lastCounters().drawCalls, rectangleAlone) << "one draw call for both";
  EXPECT_TRUE(pixelNear(image.pixel(80, 85), {1, 0, 0})) << "the middle";
  EXPECT_TRUE(pixelNear(image.pixel(80, 36), {1, 0, 0})) << "the top point";
  EXPECT_TRUE(pixelNear(image.pixel(22, 22), kBackground)) << "a corner of its square";
  EXPECT_TRUE(pixelNear(image.pixel(35, 125), kBackground)) << "between the two lower points";
  EXPECT_TRUE(pixelNear(image.pixel(220, 40), {0, 0, 1}));
  // Along the upper left edge some pixels are part covered: the edge is smooth.
  int blended = 0;
  for (int y = 40; y < 60; ++y)
    for (int x = 40; x < 80; ++x) {
      const glm::u8vec4 p = image.pixel(x, y);
      // Green is 0 inside the star and about 230 on the background, so a value between 20 and 200
      // marks a partly covered pixel. Red above green rules out plain grey.
      blended += p.g > 20 && p.g < 200 && p.r > p.g;
    }
  EXPECT_GT(blended, 8);
}

TEST_F(UiPassTest, AnImageShowsACameraTextureTheRightWayUp) {
  ui::RectItem map = rect({100, 100}, {80, 80}, {1, 1, 1, 1});
  map.texture = mapTexture_->id();
  ui::RectItem unknown = rect({200, 100}, {40, 40}, {1, 0, 0, 1});
  // Far from the real id, so that it matches no texture the renderer knows.
  unknown.texture = mapTexture_->id() + 1000;
  const render::Image image = drawn(listOf({map, unknown}));
  // The level camera sees sky above the middle and the horizon colour below it.
  const glm::u8vec4 top = image.pixel(140, 102), bottom = image.pixel(140, 178);
  // Red is about 26 at the top of the sky and 230 at the horizon, so a picture shown upside down
  // would fail by a wide margin.
  EXPECT_LT(top.r, bottom.r - 60) << "the texture's top shows the sky's top";
  EXPECT_TRUE(pixelNear(bottom, kBackground, 4));
  EXPECT_TRUE(pixelNear(image.pixel(220, 120), kBackground)) << "an image of no known texture draws nothing";
}

TEST_F(UiPassTest, ACameraTextureOnACadenceShowsItsLastPictureUntilRedrawn) {
  auto* camera = engine_.find("MapCamera")->getComponent<render::Camera>();
  camera->setRedrawInterval(3);
  ui::RectItem map = rect({100, 100}, {80, 80}, {1, 1, 1, 1});
  map.texture = mapTexture_->id();
  // Each call draws a frame, so the number of calls decides where the camera stands in its
  // interval of 3.
  auto topOfMap = [&] { return drawn(listOf({map})).pixel(140, 102); };
  const glm::u8vec4 first = topOfMap();
  EXPECT_GT(first.b, first.r + 60) << "the first frame shows the camera's picture at once";
  const glm::vec3 blue = glm::vec3(first) / 255.f;

  // Changing the sky makes a redraw visible: the old picture is blue at the top and a new one is
  // red.
  engine_.scene().system<render::RenderSettings>().look.sky.top = {0.9f, 0.1f, 0.1f};
  // Two frames keep the picture; the third redraws it after the screen, for the frames after.
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(pixelNear(topOfMap(), blue, 2)) << "frame " << frame;
  // This is the fifth frame. The fourth redrew the texture, but only after its own screen had been
  // drawn with the old picture, so red appears here first.
  const glm::u8vec4 red = topOfMap();
  EXPECT_GT(red.r, red.b + 60);

  // A resized texture holds nothing yet: it is drawn before the screen, whatever the cadence.
  engine_.scene().system<render::RenderSettings>().look.sky.top = kSkyTop;
  mapTexture_->resize(32, 32);
  // The texture last held red, so blue proves a redraw within this very frame. At half the size
  // its rows meet the sky's gradient at other heights, hence the wider tolerance.
  EXPECT_TRUE(pixelNear(topOfMap(), blue, 8));
}

TEST_F(UiPassTest, TheUiSystemsCanvasesAreDrawnOverTheScene) {
  input::Input input;
  std::string error;
  const auto font = ui::Font::load(ui::Font::kDefaultFile, error);
  ASSERT_TRUE(font) << error;
  ui::UiSystem uiSystem(engine_, input, *font);
  engine::SceneObject& canvas = engine_.scene().createObject("Canvas");
  canvas.addComponent<ui::Canvas>();
  engine::SceneObject& panel = canvas.createChild("Panel");
  auto& placement = panel.addComponent<ui::RectTransform>();
  placement.stretch();
  panel.addComponent<ui::Image>().setColor({0, 0, 0.5f, 1});
  engine::SceneObject& label = panel.createChild("Label");
  label.addComponent<ui::RectTransform>().stretch();
  auto& text = label.addComponent<ui::Text>();
  text.setText("MMMMMMMM");
  text.setFontSize(200.f);
  text.setColor({1, 1, 1, 1});
  text.setAlignment(ui::HorizontalAlign::Centre, ui::VerticalAlign::Middle);

  render::RenderSystem system(engine_, *renderer_);
  // The system keeps a pointer to uiSystem, which is declared earlier and so is destroyed later.
  system.setUi(&uiSystem);
  testing_support::TempDir dir;
  // The system is not registered as a frame listener here; taking the screenshot is what gathers
  // the scene, lays out the UI and draws it.
  ASSERT_EQ(system.takeScreenshot(dir.path() / "ui.png"), "");
  // The pixels come from the back buffer, not from the saved file.
  const render::Image image = renderer_->readBackBuffer();
  int white = 0, panelBlue = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 p = image.pixel(x, y);
      white += p.r > 240 && p.g > 240 && p.b > 240;
      panelBlue += pixelNear(p, {0, 0, 0.5f}, 2) ? 1 : 0;
    }
  // Of 76,800 pixels, more than 3,840 must be white and more than 19,200 panel blue. The limits
  // are loose so that the exact letter shapes do not matter.
  EXPECT_GT(white, image.width * image.height / 20) << "the letters show";
  EXPECT_GT(panelBlue, image.width * image.height / 4) << "the panel covers the view behind them";
}

}  // namespace
