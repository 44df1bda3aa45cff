/*
 * Steps a small proving-ground world and checks how an orbit camera follows the object tagged
 * Player. Both tests build an OrbitWorld, put a lambda on orbitRule to stand in for the game's own
 * rule, step the ground, then read the camera back. The tag must be set before a step for the hook
 * to run in it.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/OrbitCamera.h"
#include "platform/vehicle/ProvingGround.h"

namespace {

using vehicle::OrbitCamera;

struct OrbitWorld {
  OrbitWorld()
      : ground([&](engine::Scene& scene) {
          car = &scene.createObject("Car");
          car->transform().setPosition({10.f, 2.f, -4.f});
          cameraObject = &scene.createObject("OrbitCamera");
          camera = &cameraObject->addComponent<OrbitCamera>();
        }) {}

  // These pointers must stay declared above ground: its constructor runs the lambda that fills
  // them, and null initialisers running later would wipe them.
  engine::SceneObject* car = nullptr;
  engine::SceneObject* cameraObject = nullptr;
  OrbitCamera* camera = nullptr;
  vehicle::ProvingGround ground;
};

TEST(OrbitCamera, ItsHookRunsEachFrameOnlyWhileItHasACar) {
  OrbitWorld world;
  int calls = 0;
  world.camera->orbitRule = [&calls](OrbitCamera&) { ++calls; };
  world.ground.step(3);
  EXPECT_EQ(calls, 0);
  world.car->setTag("Player");
  world.ground.step(3);
  EXPECT_EQ(calls, 3);
}

TEST(OrbitCamera, HoldsThePitchWithinItsLimitsAndCirclesTheCar) {
  OrbitWorld world;
  world.car->setTag("Player");
  world.camera->setPitchLimits(50.f, -5.f);
  world.camera->orbitRule = [](OrbitCamera& camera) {
    camera.setYaw(90.f);
    // Asks for 200 degrees more each frame, so one step is enough to run into the upper limit.
    camera.setPitch(camera.pitch() + 200.f);
  };
  world.ground.step();
  EXPECT_EQ(world.camera->pitch(), 50.f);
  EXPECT_EQ(world.camera->minPitch(), -5.f);

  const glm::vec3 centre = world.car->transform().position() + glm::vec3(0.f, world.camera->lookHeight(), 0.f);
  const engine::Transform& view = world.cameraObject->transform();
  EXPECT_NEAR(glm::distance(view.position(), centre), world.camera->distance(), 1e-3f);
  EXPECT_GT(glm::dot(view.forward(), glm::normalize(centre - view.position())), 0.9999f);
  // Yawed a quarter turn right it looks along +X, from the car's -X side, down onto it.
  EXPECT_LT(view.position().x, centre.x - 1.f);
  EXPECT_GT(view.position().y, centre.y + 1.f);
}

}  // namespace
