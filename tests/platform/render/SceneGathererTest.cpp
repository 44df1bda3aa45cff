/*
 * Runs whole engine frames over a small level and checks what is gathered for the renderer: merged
 * static batches, cameras, sun, look and statistics text. The fixture's system_ listens to engine_
 * and passes each drawn frame to a NullRenderer, which counts frames and draw calls, while
 * system_.lastFrame() exposes the gathered content. The tests change an object, run a frame and
 * then compare, because the content is gathered during the frame. Expected draw calls and
 * triangles are worked out from the pieces themselves, so pieces_ must hold live renderers
 * whenever those sums are taken.
 */
#include "platform/render/SceneGatherer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticBatcher.h"

namespace {

using render::Material;
using render::MeshRenderer;

constexpr int kPieces = 500;
constexpr int kMaterials = 5;

// A level of static pieces in rows, cycling through the materials and two
// shapes, with three cars that move.
class SceneGathererTest : public ::testing::Test {
 protected:
  // The materials must exist before the scene is loaded, because loading runs build(), which
  // indexes materials_. After SetUp the pieces are in place, so a test can change them before its
  // first frame.
  void SetUp() override {
    for (int i = 0; i < kMaterials; ++i)
      materials_.push_back(std::make_shared<Material>(glm::vec4(0.2f * i, 0.5f, 0.5f, 1.f)));
    engine_.registerScene(0, "level", [this](engine::Scene& scene) { build(scene); });
    engine_.loadSceneNow(0);
    engine_.addFrameListener(system_);
  }

  // Shape follows i % 2 and material i % 5, so the pattern repeats every ten pieces. Piece 27, for
  // example, is a box with material 2.
  void build(engine::Scene& scene) {
    const auto box = render::MeshBuilder::box({4, 1, 4});
    const auto road = render::MeshBuilder::wedge({8.f, 1.f, 20.f});
    for (int i = 0; i < kPieces; ++i) {
      engine::SceneObject& piece = scene.createObject("Piece" + std::to_string(i));
      // The integer division is intended: twenty pieces fill a row and the next row starts 25
      // further along z. Piece 27 lands in column 7 of row 1, at (70, 0, 25).
      piece.transform().setPosition({(i % 20) * 10.f, 0.f, (i / 20) * 25.f});
      auto& renderer = piece.addComponent<MeshRenderer>(i % 2 ? box : road, materials_[i % kMaterials]);
      renderer.setStatic(true);
      // These are plain pointers to components the scene owns, so an entry must be dropped once
      // its object is destroyed.
      pieces_.push_back(&renderer);
    }
    const render::CarMeshes car = render::MeshBuilder::car();
    // The cars get materials of their own, outside materials_, so their triangles never count
    // towards a piece material's batches.
    auto paint = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
    auto parts = std::make_shared<Material>();
    for (int c = 0; c < 3; ++c) {
      engine::SceneObject& body = scene.createObject("Car" + std::to_string(c));
      body.addComponent<MeshRenderer>(car.body, std::vector{paint, parts});
      for (const glm::vec3& at : car.wheelCentres) {
        engine::SceneObject& wheel = scene.createObject("Wheel", &body);
        wheel.transform().setLocalPosition(at);
        wheel.addComponent<MeshRenderer>(car.wheel, parts);
      }
    }
    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<render::Camera>();
    scene.createObject("Sun").addComponent<render::DirectionalLight>();
  }

  // Over every batch (cell) of the material.
  long batchTriangles(const Material* material) const {
    long triangles = 0;
    // A batch is recognised by its identity matrix, since its merged vertices already stand in
    // world space. The matrix alone would not rule out car bodies, which are never moved from
    // where they are created; the material test does that.
    for (const render::DrawItem& item : system_.lastFrame().items)
      if (item.material == material && item.model == glm::mat4(1.f))
        triangles += static_cast<long>(item.mesh->triangleCount());
    return triangles;
  }
  // The batches the pieces fill: one per material and cell.
  long cellsAndMaterials() const {
    // The set collapses pieces that share a material and a cell, so its size is the number of
    // batches expected.
    std::set<std::tuple<const Material*, int, int>> keys;
    for (const MeshRenderer* piece : pieces_) {
      if (!piece->drawable() || !piece->materialFor(0)) continue;
      // The cell is that of the centre of the world-space bounds, not of the object's origin,
      // which can differ for a mesh that is not centred.
      const glm::vec3 at = piece->mesh()->bounds().transformed(piece->object().transform().localToWorld()).centre();
      // floor rather than a bare cast keeps cells apart around zero: -0.5 belongs to cell -1,
      // while a cast would put it in cell 0 with +0.5.
      keys.insert({piece->materialFor(0).get(), static_cast<int>(std::floor(at.x / render::StaticBatcher::kCellSize)),
                   static_cast<int>(std::floor(at.z / render::StaticBatcher::kCellSize))});
    }
    return static_cast<long>(keys.size());
  }

  engine::ManualClock clock_;
  // Declaration order matters here: the engine is built from clock_, and system_ further down from
  // engine_ and renderer_, so each has to come after what it refers to.
  engine::Engine engine_{clock_};
  render::NullRenderer renderer_;
  render::RenderSystem system_{engine_, renderer_};
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<MeshRenderer*> pieces_;
};

TEST_F(SceneGathererTest, StaticPiecesMergeIntoOneBatchPerMaterialAndCell) {
  clock_.advance(0.016);
  engine_.frame();
  // A batch per material and cell, and 3 cars of a three-part body and four wheels.
  const long batches = cellsAndMaterials();
  EXPECT_EQ(renderer_.lastCounters().drawCalls, batches + 3 * 7);
  // This fixed limit backs up the computed figure: drawing the 500 pieces one by one would far
  // exceed it, even if cellsAndMaterials() were wrong.
  EXPECT_LT(renderer_.lastCounters().drawCalls, 150);
  EXPECT_EQ(system_.gatherer().batcher().rebuildCount(), batches);

  // The number of draw calls would not reveal a piece left out of its batch, so the triangles are
  // added up on both sides as well.
  long sourceTriangles = 0;
  for (const MeshRenderer* piece : pieces_) sourceTriangles += static_cast<long>(piece->mesh()->triangleCount());
  long batched = 0;
  for (const auto& material : materials_) batched += batchTriangles(material.get());
  EXPECT_EQ(batched, sourceTriangles) << "every triangle of every piece is in a batch";

  for (int i = 0; i < 5; ++i) {
    clock_.advance(0.016);
    engine_.frame();
  }
  EXPECT_EQ(system_.gatherer().batcher().rebuildCount(), batches) << "a still scene merged again";
}

TEST_F(SceneGathererTest, BatchesFollowPiecesSwitchedOffMovedOrRecoloured) {
  engine_.frame();
  // The first frame has built all the batches by now, so later expectations are stated as
  // increases over this count.
  const long before = system_.gatherer().batcher().rebuildCount();
  const Material* first = materials_[0].get();
  const long full = batchTriangles(first);

  // Piece 0 uses material 0: switching it off rebuilds that batch alone.
  pieces_[0]->object().setActive(false);
  engine_.frame();
  EXPECT_EQ(system_.gatherer().batcher().rebuildCount(), before + 1);
  EXPECT_EQ(batchTriangles(first), full - static_cast<long>(pieces_[0]->mesh()->triangleCount()));
  pieces_[0]->object().setActive(true);
  engine_.frame();
  EXPECT_EQ(batchTriangles(first), full);

  // Moving a static piece rebuilds its batch; so does disabling its renderer.
  const long rebuilt = system_.gatherer().batcher().rebuildCount();
  // Cells depend on x and z alone, so the height of 50 does not matter. The step from x = 10 to x
  // = 0 stays within one cell; crossing into another would touch two batches and raise the count
  // by more than one.
  pieces_[1]->transform().setPosition({0, 50, 0});
  engine_.frame();
  EXPECT_EQ(system_.gatherer().batcher().rebuildCount(), rebuilt + 1);
  // Piece 2 has material 2, so this concerns a different batch from the one just rebuilt for piece
  // 1.
  pieces_[2]->setEnabled(false);
  engine_.frame();
  EXPECT_EQ(system_.gatherer().batcher().rebuildCount(), rebuilt + 2);

  // A colour lives on the shared material: it needs no rebuild and reaches the batch as is.
  materials_[3]->setColor({0, 1, 0, 1});
  engine_.frame();
  EXPECT_EQ(system_.gatherer().batcher().rebuildCount(), rebuilt + 2);
  EXPECT_GT(batchTriangles(materials_[3].get()), 0);
}

// A still piece whose renderer is changed in place, with nothing moved: the
// batches must notice all the same, and the triangles follow the piece.
TEST_F(SceneGathererTest, APieceChangedInPlaceLeavesItsBatch) {
  engine_.frame();
  // Taken before the mesh is swapped below, as the later sums need the triangle count of the
  // original wedge.
  const long triangles = static_cast<long>(pieces_[0]->mesh()->triangleCount());
  const long firstFull = batchTriangles(materials_[0].get());
  const long secondFull = batchTriangles(materials_[1].get());

  // The piece stays where it is, so its triangles must leave one material's total and turn up in
  // the other's, with none lost or counted twice.
  pieces_[0]->setMaterial(materials_[1]);
  engine_.frame();
  EXPECT_EQ(batchTriangles(materials_[0].get()), firstFull - triangles);
  EXPECT_EQ(batchTriangles(materials_[1].get()), secondFull + triangles);

  pieces_[0]->setMaterial(materials_[0]);
  pieces_[0]->setMesh(render::MeshBuilder::box({1, 1, 1}));
  engine_.frame();
  EXPECT_EQ(batchTriangles(materials_[0].get()),
            firstFull - triangles + static_cast<long>(pieces_[0]->mesh()->triangleCount()));

  const long rebuilt = system_.gatherer().batcher().rebuildCount();
  pieces_[0]->setCastsShadows(false);
  engine_.frame();
  // No exact increase is asked for: the piece has to leave the batch it shared with shadow casters
  // and be drawn by an item that casts none.
  EXPECT_GT(system_.gatherer().batcher().rebuildCount(), rebuilt);
  long shadowless = 0;
  for (const render::DrawItem& item : system_.lastFrame().items)
    if (!item.castsShadows) shadowless += static_cast<long>(item.mesh->triangleCount());
  // Everything else in the level still casts shadows, so the shadowless triangles must be exactly
  // those of this piece. More would mean that its neighbours lost their shadows too.
  EXPECT_EQ(shadowless, static_cast<long>(pieces_[0]->mesh()->triangleCount()));
}

TEST_F(SceneGathererTest, DestroyedAndEmptyRenderersAreLeftOut) {
  engine_.destroy(pieces_[0]->object());
  // Pieces 0, 5 and 10 all use material 0, and each drops out for a different reason: destroyed,
  // without a mesh, and without a material.
  pieces_[5]->setMesh(nullptr);
  pieces_[10]->setMaterial(nullptr);
  // Erasing shifts the later indices down by one, so it comes after pieces 5 and 10 are changed.
  // It has to come before the sums below, which would otherwise follow a pointer to the destroyed
  // piece.
  pieces_.erase(pieces_.begin());
  clock_.advance(0.016);
  engine_.frame();
  EXPECT_EQ(renderer_.lastCounters().drawCalls, cellsAndMaterials() + 3 * 7);
  long sourceTriangles = 0;
  for (const MeshRenderer* piece : pieces_)
    if (piece->drawable()) sourceTriangles += static_cast<long>(piece->mesh()->triangleCount());
  long batched = 0;
  for (const auto& material : materials_) batched += batchTriangles(material.get());
  EXPECT_EQ(batched, sourceTriangles);
}

TEST_F(SceneGathererTest, ChoosesTheMainCameraAndCollectsTargetCameras) {
  engine::Scene& scene = engine_.scene();
  // An earlier camera without the tag, a disabled tagged one, and a mini-map camera.
  auto& plain = scene.createObject("Plain").addComponent<render::Camera>();
  auto& off = scene.createObject("Off").addComponent<render::Camera>();
  off.object().setTag("MainCamera");
  // The tag is not enough to be chosen: this camera carries it but is disabled, so the level's own
  // main camera must still win.
  off.setEnabled(false);
  auto& map = scene.createObject("Map").addComponent<render::Camera>();
  // Having a target texture moves this camera from the candidates for the screen to textureViews.
  map.setTargetTexture(std::make_shared<render::RenderTexture>(256, 256));

  engine_.frame();
  const render::FrameContent& frame = system_.lastFrame();
  ASSERT_TRUE(frame.screenView);
  EXPECT_EQ(frame.screenView->camera, engine_.find("Main Camera")->getComponent<render::Camera>());
  ASSERT_EQ(frame.textureViews.size(), 1u);
  EXPECT_EQ(frame.textureViews[0].camera, &map);

  // Of the cameras left, one is disabled and one draws into a texture, so the untagged one takes
  // over the screen.
  engine_.find("Main Camera")->setActive(false);
  engine_.frame();
  EXPECT_EQ(system_.lastFrame().screenView->camera, &plain) << "without a main camera the first screen camera draws";
}

TEST_F(SceneGathererTest, ATargetCameraRedrawsOnItsCadenceAndAtOnceWhenEnabledAgain) {
  using Redraw = render::Camera::Redraw;
  auto& map = engine_.scene().createObject("Map").addComponent<render::Camera>();
  map.setTargetTexture(std::make_shared<render::RenderTexture>(256, 256));
  map.setDrawsShadows(false);
  map.setRedrawInterval(3);
  // Runs the given number of frames and records what each asks of the map camera. A frame without
  // a texture view is noted as Keep, so the vector always has one entry per frame.
  auto redraws = [this](int frames) {
    std::vector<Redraw> seen;
    for (int i = 0; i < frames; ++i) {
      engine_.frame();
      const auto& views = system_.lastFrame().textureViews;
      seen.push_back(views.empty() ? Redraw::Keep : views[0].redraw);
      if (!views.empty()) {
        EXPECT_FALSE(views[0].shadows);
      }
    }
    return seen;
  };
  // With an interval of 3 the redraws fall on frames 0, 3 and 6. Frame 0 must come before the
  // screen because the texture is still empty; the later ones can wait until after it, as an older
  // picture is there to show.
  EXPECT_EQ(redraws(7), (std::vector{Redraw::BeforeScreen, Redraw::Keep, Redraw::Keep, Redraw::AfterScreen,
                                     Redraw::Keep, Redraw::Keep, Redraw::AfterScreen}));
  map.setEnabled(false);
  // One frame has to run while the camera is off, so that its absence is noticed and enabling it
  // starts the cadence afresh.
  redraws(1);
  map.setEnabled(true);
  EXPECT_EQ(redraws(2), (std::vector{Redraw::BeforeScreen, Redraw::Keep})) << "what it held is from before";
  map.setRedrawInterval(1);
  EXPECT_EQ(redraws(2), (std::vector{Redraw::BeforeScreen, Redraw::BeforeScreen})) << "every frame, as ever";
}

TEST_F(SceneGathererTest, SunAndLookComeFromTheScene) {
  auto& look = engine_.scene().system<render::RenderSettings>().look;
  look.fog.enabled = true;
  look.ambientWithoutSun = glm::vec3(0.25f);
  auto* sun = engine_.find("Sun")->getComponent<render::DirectionalLight>();
  sun->setDirection({1, -1, 0});
  sun->setIntensity(2.f);
  engine_.frame();
  const render::FrameContent& frame = system_.lastFrame();
  EXPECT_TRUE(frame.look.fog.enabled);
  EXPECT_TRUE(frame.sun.on);
  // The direction was set with length 1.414, so a dot product of 1 with the unit vector also shows
  // that the frame's direction was normalised.
  EXPECT_NEAR(glm::dot(frame.sun.direction, glm::normalize(glm::vec3(1, -1, 0))), 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(frame.sun.radiance.r, sun->color().r * 2.f);

  // With the lighting object switched off only the scene's ambient is left.
  sun->object().setActive(false);
  engine_.frame();
  EXPECT_FALSE(system_.lastFrame().sun.on);
  EXPECT_EQ(system_.lastFrame().sun.ambient, glm::vec3(0.25f));
}

TEST_F(SceneGathererTest, TheStatisticsReadoutShowsOverTheFrameWhenSwitchedOn) {
  system_.toggleStats();
  clock_.advance(0.02);
  engine_.frame();
  clock_.advance(0.03);
  engine_.frame();
  const auto& lines = system_.lastFrame().overlayLines;
  ASSERT_EQ(lines.size(), 3u);
  const std::string drawCalls = "draw calls " + std::to_string(cellsAndMaterials() + 3 * 7);
  EXPECT_NE(lines[2].find(drawCalls), std::string::npos) << lines[2];
  // Two frames in 0.05 s make 40 a second. Averaging the two rates, 50 and 33.3, would give about
  // 41.7 and fail.
  EXPECT_NEAR(system_.stats().framesPerSecond(), 40.f, 1e-3f) << "frames of 0.02 and 0.03 s";

  system_.toggleStats();
  engine_.frame();
  EXPECT_TRUE(system_.lastFrame().overlayLines.empty());
}

TEST_F(SceneGathererTest, TheNullRendererCountsFramesButDrawsNoPicture) {
  engine_.frame();
  engine_.frame();
  EXPECT_EQ(renderer_.framesDrawn(), 2);
  EXPECT_EQ(renderer_.framesPresented(), 1) << "a frame shows once the next one is gathered";
  // The null renderer has no picture to save, so a reason must come back instead of an empty
  // string.
  EXPECT_NE(system_.takeScreenshot("shot.png"), "");
  EXPECT_EQ(renderer_.framesPresented(), 1) << "a screenshot shows nothing of itself";
  system_.setDrawing(false);
  engine_.frame();
  EXPECT_EQ(renderer_.framesPresented(), 2) << "an undrawn frame still shows the last one drawn";
  engine_.frame();
  // The drawn frame was already shown by the previous undrawn one, so nothing is left to present.
  EXPECT_EQ(renderer_.framesPresented(), 2);
}

}  // namespace
