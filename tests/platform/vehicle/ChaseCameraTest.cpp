/*
 * Checks where the camera goes, how it lags and when its hooks run, by posing a bare object by
 * hand and stepping the world. CameraWorld creates that object and the camera in the ground's
 * setup callback. No physics or driver moves the car, so the expected camera position can be
 * worked out from the car's pose and the camera's own distance, height and offsets.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ProvingGround.h"

namespace {

using vehicle::ChaseCamera;

constexpr float kNear = 1e-3f;

// A car that is only a transform tagged "Player", and the camera.
struct CameraWorld {
  explicit CameraWorld(bool withCar = true)
      : ground([&](engine::Scene& scene) {
          if (withCar) {
            car = &scene.createObject("Car");
            car->setTag("Player");
          }
          cameraObject = &scene.createObject("MainCamera");
          camera = &cameraObject->addComponent<ChaseCamera>();
        }) {}

  glm::vec3 cameraPosition() const { return cameraObject->transform().position(); }

  engine::SceneObject* car = nullptr;
  engine::SceneObject* cameraObject = nullptr;
  ChaseCamera* camera = nullptr;
  // Must stay the last member: its constructor runs the callback that fills the pointers above,
  // and their nullptr initialisers would wipe them again if they ran later.
  vehicle::ProvingGround ground;
};

TEST(ChaseCamera, SitsBehindAndAboveTheCarLookingAtIt) {
  CameraWorld world;
  world.car->transform().setPosition({3.f, 10.f, 7.f});
  // The first step puts the camera straight into place, without lag. The unturned car faces +Z, so
  // behind it means a smaller z.
  world.ground.step();
  const glm::vec3 expected(3.f, 10.f + world.camera->followHeight(), 7.f - world.camera->followDistance());
  EXPECT_LT(glm::distance(world.cameraPosition(), expected), kNear);
  const glm::vec3 towardsCar = glm::normalize(glm::vec3(3.f, 10.f + world.camera->settings.lookHeight, 7.f) - expected);
  // A dot product above 0.9999 allows an error of about 0.8 degrees.
  EXPECT_GT(glm::dot(world.cameraObject->transform().forward(), towardsCar), 0.9999f);
}

TEST(ChaseCamera, SwingsRoundBehindATurnedCarWithSomeLag) {
  CameraWorld world;
  // Lets the camera settle behind the unturned car first, so that the turn below is something it
  // has to catch up with.
  world.ground.step();
  world.car->transform().setRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));  // facing +X
  world.ground.step();
  const glm::vec3 behind(-world.camera->followDistance(), world.camera->followHeight(), 0.f);
  EXPECT_GT(glm::distance(world.cameraPosition(), behind), 1.f);
  world.ground.step(150);
  EXPECT_LT(glm::distance(world.cameraPosition(), behind), 0.01f);
}

TEST(ChaseCamera, ZoneRuleRunsEveryFrameBeforeTheCameraPlacesItself) {
  CameraWorld world;
  int calls = 0;
  // Each call adds 0.2, so the distance goes from 5.5 to 5.7 after one step and to 6.5 after five.
  world.camera->zoneRule = [&calls](ChaseCamera& camera) {
    ++calls;
    camera.setFollowDistance(camera.followDistance() + 0.2f);
  };
  world.ground.step();
  EXPECT_EQ(calls, 1);
  // This frame's placement already used the new distance.
  EXPECT_NEAR(-world.cameraPosition().z, 5.5f + 0.2f, kNear);
  world.ground.step(4);
  EXPECT_EQ(calls, 5);
  EXPECT_NEAR(world.camera->followDistance(), 5.5f + 5 * 0.2f, kNear);
}

TEST(ChaseCamera, WithoutACarTheZoneRuleStillRunsAndTheCameraStaysPut) {
  CameraWorld world(false);
  world.cameraObject->transform().setPosition({1.f, 2.f, 3.f});
  int calls = 0;
  // Starts as a real object, so the null found at the end can only have been written by the rule.
  engine::SceneObject* seen = &world.ground.scene().createObject("Marker");
  world.camera->zoneRule = [&](ChaseCamera& camera) {
    ++calls;
    seen = camera.car();
  };
  world.ground.step(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(world.cameraPosition(), glm::vec3(1.f, 2.f, 3.f));
}

TEST(ChaseCamera, FieldOfViewEasesTowardsItsTargetAndTheHookRunsOnlyBehindTheCar) {
  CameraWorld world;
  int calls = 0;
  world.camera->fieldOfViewRule = [&calls](ChaseCamera& camera) {
    ++calls;
    camera.setTargetFieldOfView(112.f);
  };
  world.ground.step();
  EXPECT_EQ(calls, 1);
  // One step must move the angle off 60 without reaching 112, which shows easing and not a jump.
  EXPECT_GT(world.camera->fieldOfView(), 60.f);
  EXPECT_LT(world.camera->fieldOfView(), 112.f);
  world.ground.step(150);
  EXPECT_NEAR(world.camera->fieldOfView(), 112.f, 0.01f);

  // In the bonnet view the hook must stay silent: the count remains at 1 + 150 = 151. If it still
  // ran, it would also set the target back to 112 and the angle could not settle at 60.
  world.camera->changeView();
  world.camera->setTargetFieldOfView(60.f);
  world.ground.step(150);
  EXPECT_EQ(calls, 151);
  EXPECT_NEAR(world.camera->fieldOfView(), 60.f, 0.01f);
}

TEST(ChaseCamera, ChangeViewStepsThroughBehindBonnetAndFar) {
  CameraWorld world;
  world.car->transform().setPositionAndRotation({0.f, 5.f, 0.f}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
  EXPECT_EQ(world.camera->viewMode(), ChaseCamera::ViewMode::Behind);

  world.camera->changeView();
  world.ground.step();
  EXPECT_EQ(world.camera->viewMode(), ChaseCamera::ViewMode::Bonnet);
  EXPECT_LT(
      glm::distance(world.cameraPosition(), world.car->transform().transformPoint(world.camera->settings.bonnetOffset)),
      kNear);
  // The absolute value is taken because a quaternion and its negative stand for the same rotation.
  EXPECT_GT(std::abs(glm::dot(world.cameraObject->transform().rotation(), world.car->transform().rotation())), 0.9999f);

  world.camera->changeView();
  world.ground.step();
  EXPECT_EQ(world.camera->viewMode(), ChaseCamera::ViewMode::Far);
  // Height and horizontal distance are compared separately, and the direction is left out, so a
  // camera still swinging round would pass.
  glm::vec3 offset = world.cameraPosition() - world.car->transform().position();
  EXPECT_NEAR(offset.y, world.camera->followHeight() * world.camera->settings.farScale, kNear);
  offset.y = 0.f;
  EXPECT_NEAR(glm::length(offset), world.camera->followDistance() * world.camera->settings.farScale, kNear);

  world.camera->changeView();
  EXPECT_EQ(world.camera->viewMode(), ChaseCamera::ViewMode::Behind);
}

TEST(ChaseCamera, FollowsWhicheverActiveObjectIsTaggedPlayer) {
  CameraWorld world;
  world.ground.step();
  EXPECT_EQ(world.camera->car(), world.car);
  engine::SceneObject& second = world.ground.scene().createObject("Second");
  second.setTag("Player");
  second.transform().setPosition({50.f, 0.f, 0.f});
  // With the first car inactive, only the second one is left to be found. The camera must be near
  // x = 50 after a single step, so it does not glide over from the old car.
  world.car->setActive(false);
  world.ground.step();
  EXPECT_EQ(world.camera->car(), &second);
  EXPECT_NEAR(world.cameraPosition().x, 50.f, 0.5f);
}

}  // namespace
