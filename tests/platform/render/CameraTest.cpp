#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

glm::vec3 toClip(const render::Camera& camera, const glm::vec3& world) {
  const glm::vec4 clip = camera.projectionMatrix(16.f / 9.f) * camera.viewMatrix() * glm::vec4(world, 1.f);
  return glm::vec3(clip) / clip.w;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.registerScene(0, "test", [this](engine::Scene& scene) {
      camera_ = &scene.createObject("Camera").addComponent<render::Camera>();
    });
    engine_.loadSceneNow(0);
  }
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
  render::Camera* camera_ = nullptr;
};

// The world is left-handed, X right, Y up, Z forward: what lies ahead of the
// camera along +Z is in view, +X shows right and +Y up, nearer is shallower.
TEST_F(CameraTest, SeesTheLeftHandedWorldTheRightWayRound) {
  camera_->transform().setPosition({0, 0, -10});
  EXPECT_NEAR(toClip(*camera_, {0, 0, 0}).x, 0.f, 1e-5f);
  EXPECT_GT(toClip(*camera_, {1, 0, 0}).x, 0.f);
  EXPECT_GT(toClip(*camera_, {0, 1, 0}).y, 0.f);
  EXPECT_LT(toClip(*camera_, {0, 0, -5}).z, toClip(*camera_, {0, 0, 5}).z);
  EXPECT_GT(std::abs(toClip(*camera_, {0, 0, -11}).z), 1.f) << "behind the camera is out of the view";

  // Turned right by 90 degrees it looks along +X; +Z is then on its left.
  camera_->transform().setPosition({0, 0, 0});
  camera_->transform().setEulerAngles({0, 90, 0});
  EXPECT_NEAR(toClip(*camera_, {10, 0, 0}).x, 0.f, 1e-5f);
  EXPECT_LT(toClip(*camera_, {10, 0, 3}).x, 0.f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalInDegrees) {
  camera_->setFieldOfView(90.f);
  camera_->setClipPlanes(0.1f, 100.f);
  // At 90 degrees a point 45 degrees up sits on the top edge.
  EXPECT_NEAR(toClip(*camera_, {0, 10, 10}).y, 1.f, 1e-4f);
  camera_->setFieldOfView(500.f);
  EXPECT_LT(camera_->fieldOfView(), 180.f);
  camera_->setClipPlanes(5.f, 1.f);
  EXPECT_GT(camera_->farClip(), camera_->nearClip());
}

}  // namespace
