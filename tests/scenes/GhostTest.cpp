// The ghost: drawn see-through over what is behind it (a real offscreen
// frame), and driven along its run on the race's steps. That it changes
// nothing in a race is pinned by GhostRaceSlowTest.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneGatherer.h"
#include "replay/GhostCar.h"
#include "scenes/race_scene/RaceGhost.h"
#include "tests/platform/render/OffscreenGl.h"

namespace {

constexpr int kWidth = testing_support::OffscreenGl::kWidth;
constexpr int kHeight = testing_support::OffscreenGl::kHeight;

// Three samples a metre apart along x, half a second each.
replay::PoseTrack straightRun() {
  replay::PoseTrack track;
  for (int i = 0; i < 3; ++i) track.add({glm::vec3(static_cast<float>(i), 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f)});
  return track;
}

class GhostTest : public ::testing::Test {
 protected:
  engine::ManualClock clock;
  engine::Engine engine{clock};
};

// A ghost side-on before a glowing wall: the wall's colour shows through the
// car, and the car's pale tint shows over the wall.
TEST_F(GhostTest, TheGhostIsDrawnSeeThrough) {
  std::string whyNot;
  render::GlRenderer* renderer = testing_support::OffscreenGl::renderer(whyNot);
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << whyNot;
  renderer->setRenderScale(1.f);
  auto wall = std::make_shared<render::Material>(glm::vec4(1.f, 0.f, 0.f, 1.f));
  wall->setGlows(true);
  engine.registerScene(0, "ghost", [&](engine::Scene& scene) {
    engine::SceneObject& behind = scene.createObject("Wall");
    behind.transform().setPosition({0.f, 0.f, 6.f});
    behind.addComponent<render::MeshRenderer>(render::MeshBuilder::box({40.f, 40.f, 0.2f}), wall);
    // Standing still, side-on, for longer than the test runs.
    replay::PoseTrack track;
    for (int i = 0; i < 20; ++i) track.add({glm::vec3(0.f), glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f))});
    race_scene::addGhost(scene, track, 0);
    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.f, 0.4f, -6.f});
    camera.addComponent<render::Camera>().setFieldOfView(40.f);
    auto& sun = scene.createObject("Sun").addComponent<render::DirectionalLight>();
    sun.setDirection({0.3f, -1.f, 0.4f});
  });
  engine.loadSceneNow(0);
  render::SceneGatherer gatherer;
  render::FrameContent frame;
  auto draw = [&] {
    clock.advance(0.02);
    engine.frame();
    gatherer.gather(engine, frame);
    renderer->draw(frame);
    return renderer->readBackBuffer();
  };
  const render::Image overRed = draw();
  wall->setColor({0.f, 1.f, 0.f, 1.f});
  const render::Image overGreen = draw();

  const glm::u8vec4 red = overRed.pixel(kWidth / 2, kHeight / 2);
  const glm::u8vec4 green = overGreen.pixel(kWidth / 2, kHeight / 2);
  const glm::u8vec4 bareRed = overRed.pixel(4, kHeight / 2);
  EXPECT_GT(red.r, green.r + 60) << "the red wall shows through the ghost";
  EXPECT_GT(green.g, red.g + 60) << "and so does the green one";
  EXPECT_GT(red.g, bareRed.g + 30) << "the ghost's pale colour lies over the wall";
  EXPECT_GT(red.b, bareRed.b + 30);
}

TEST_F(GhostTest, TheGhostDrivesItsRunOnTheRacesStepsAndLeavesAtItsEnd) {
  engine::SceneObject* ghost = nullptr;
  engine.registerScene(0, "ghost", [&](engine::Scene& scene) { ghost = &race_scene::addGhost(scene, straightRun(), 1); });
  engine.loadSceneNow(0);
  // Frames of one fixed step; the ghost is drawn a step behind the last, as the bodies are.
  const physics::PhysicsWorld& world = physics::PhysicsWorld::of(engine.scene());
  auto stepTo = [&](long steps) {
    while (world.stepCount() < steps) {
      clock.advance(0.02);
      engine.frame();
    }
  };
  struct Moment {
    long steps;  // run so far
    float x;     // where the ghost stands
  };
  for (const Moment& m : {Moment{1, 0.f}, Moment{6, 1.f}, Moment{8, 1.4f}, Moment{11, 2.f}}) {
    stepTo(m.steps);
    EXPECT_NEAR(ghost->transform().position().x, m.x, 1e-4f) << "after " << m.steps << " steps";
  }
  stepTo(12);
  EXPECT_FALSE(ghost->activeSelf()) << "past the run's last pose the ghost is gone";
}

TEST_F(GhostTest, TheGhostHasNoColliderNoBodyNoShadowAndNoCarTag) {
  engine::SceneObject* ghost = nullptr;
  engine.registerScene(0, "ghost", [&](engine::Scene& scene) { ghost = &race_scene::addGhost(scene, straightRun(), 2); });
  engine.loadSceneNow(0);
  std::vector<engine::SceneObject*> parts{ghost};
  int drawn = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    for (engine::SceneObject* child : parts[i]->children()) parts.push_back(child);
    EXPECT_EQ(parts[i]->getComponent<engine::Collider>(), nullptr) << parts[i]->name();
    EXPECT_EQ(parts[i]->getComponent<physics::Rigidbody>(), nullptr) << parts[i]->name();
    EXPECT_NE(parts[i]->tag(), "Player");
    EXPECT_NE(parts[i]->tag(), "Enemy");
    if (const auto* look = parts[i]->getComponent<render::MeshRenderer>()) {
      ++drawn;
      EXPECT_FALSE(look->castsShadows()) << parts[i]->name();
      for (const auto& material : look->materials()) EXPECT_TRUE(material->seeThrough()) << parts[i]->name();
    }
  }
  EXPECT_EQ(drawn, 5) << "a body and four wheels";
}

}  // namespace
