// The cars' effects in a real race: a soft shadow on the road under each car,
// smoke and skid marks from sliding tyres, the nitro flame while boosting.
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "race/CarShadow.h"
#include "race/SkidMarks.h"
#include "race/TyreSmoke.h"
#include "state/GPCState.h"
#include "tests/scenes/RaceWorld.h"

namespace {

class CarEffects : public RaceWorld {
 protected:
  render::MeshRenderer& drawn(engine::SceneObject& car, const char* part) {
    return *car.findChild(part)->getComponent<render::MeshRenderer>();
  }
  bool showing(engine::SceneObject& car, const char* part) {
    const render::MeshRenderer& renderer = drawn(car, part);
    return renderer.isActiveAndEnabled() && renderer.drawable();
  }
  // The player's car thrown sideways for half a second, so its tyres slide.
  void slide() {
    auto& body = *player().getComponent<physics::Rigidbody>();
    for (int frame = 0; frame < 30; ++frame) {
      body.setVelocity(player().transform().forward() * 8.f + player().transform().right() * 10.f);
      frames(1);
    }
  }
  const race::TyreSmoke& smoke() { return *player().findChild("TyreSmoke")->getComponent<race::TyreSmoke>(); }
  const race::SkidMarks& marks() { return *player().findChild("SkidMarks")->getComponent<race::SkidMarks>(); }
};

TEST_F(CarEffects, EveryCarHasASoftShadowOnTheRoadUnderIt) {
  startRace(1);
  throughCountdown();
  for (engine::SceneObject* car : {&player(), opponents()[0], opponents()[1]}) {
    ASSERT_TRUE(showing(*car, "Shadow")) << car->name();
    const glm::vec3 shadow = car->findChild("Shadow")->transform().position();
    const glm::vec3 at = car->transform().position();
    EXPECT_NEAR(shadow.x, at.x, 0.05f);
    EXPECT_NEAR(shadow.z, at.z, 0.05f);
    EXPECT_LT(shadow.y, at.y - 0.3f) << "on the road below the car";
  }
  // High over the fall zone there is nothing under it to fall on.
  moveTo(player(), player().transform().position() + player().transform().right() * 30.f);
  frames(1);
  EXPECT_FALSE(showing(player(), "Shadow"));
}

TEST_F(CarEffects, SlidingTyresSmokeAndLeaveMarksThatStay) {
  startRace(1);
  throughCountdown();
  EXPECT_FALSE(showing(player(), "TyreSmoke"));
  EXPECT_FALSE(showing(player(), "SkidMarks"));
  slide();
  EXPECT_GT(smoke().puffs(), 4u);
  EXPECT_GT(marks().strips(), 4u);
  EXPECT_TRUE(showing(player(), "TyreSmoke"));
  EXPECT_TRUE(showing(player(), "SkidMarks"));
  const size_t laid = marks().strips();
  player().getComponent<physics::Rigidbody>()->setVelocity(glm::vec3(0.f));
  realSeconds(2.5);
  EXPECT_EQ(smoke().puffs(), 0u) << "the smoke clears";
  EXPECT_FALSE(showing(player(), "TyreSmoke"));
  EXPECT_EQ(marks().strips(), laid) << "the marks stay";
}

// Headless: the puffs and marks are kept up, but the shadow, the wheels and
// the meshes wait for a frame that is drawn (a headless screenshot's).
TEST_F(CarEffects, UndrawnFramesKeepTheSmokeAndMarksAndLeaveTheirDrawingToTheNextDrawnFrame) {
  startRace(1);
  throughCountdown();
  engine.setFramesDrawn(false);
  const glm::vec3 shadowBefore = player().findChild("Shadow")->transform().localPosition();
  const glm::quat wheelBefore = player().findChild("WheelRL")->transform().localRotation();
  slide();
  EXPECT_GT(smoke().puffs(), 4u);
  EXPECT_GT(marks().strips(), 4u);
  EXPECT_FALSE(showing(player(), "TyreSmoke"));
  EXPECT_FALSE(showing(player(), "SkidMarks"));
  EXPECT_EQ(player().findChild("Shadow")->transform().localPosition(), shadowBefore) << "it rode along";
  EXPECT_EQ(player().findChild("WheelRL")->transform().localRotation(), wheelBefore);

  engine.prepareDraw();
  EXPECT_TRUE(showing(player(), "TyreSmoke"));
  EXPECT_TRUE(showing(player(), "SkidMarks"));
  const glm::vec3 shadow = player().findChild("Shadow")->transform().position();
  EXPECT_NEAR(shadow.x, player().transform().position().x, 0.05f);
  EXPECT_NEAR(shadow.z, player().transform().position().z, 0.05f);
  EXPECT_NE(player().findChild("WheelRL")->transform().localRotation(), wheelBefore) << "the wheel turned";
}

TEST_F(CarEffects, TheNitroFlameBurnsWhileTheBoostRuns) {
  startRace(1);
  throughCountdown();
  frames(1);
  EXPECT_FALSE(showing(player(), "NitroFlame"));
  gpc().Boost();
  frames(2);
  EXPECT_TRUE(showing(player(), "NitroFlame"));
  EXPECT_FALSE(showing(*opponents()[0], "NitroFlame")) << "an opponent without nitro gets no boost to burn";
  gpc().NotBoost();
  frames(2);
  EXPECT_FALSE(showing(player(), "NitroFlame"));
}

}  // namespace
