#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/Competators.h"
#include "tests/scenes/RaceWorld.h"

namespace {

// The screen the UI is laid out for when no window says otherwise.
constexpr glm::vec2 kScreen{1280.f, 720.f};

class OpponentReadout : public RaceWorld {
 protected:
  static engine::SceneObject& holder(const engine::SceneObject& car) { return *car.child(0); }
  static ui::Text* textOn(const engine::SceneObject& car, size_t index) {
    engine::SceneObject* element = holder(car).child(index);
    return element ? element->getComponent<ui::Text>() : nullptr;
  }
  // Where the element is drawn, in screen pixels; none when it is not drawn.
  std::optional<ui::Rect> drawnAt(const engine::SceneObject& element) {
    for (const ui::CanvasLayout& canvas : ui::layOutCanvases(engine, kScreen))
      for (const ui::LaidOutElement& laid : canvas.elements)
        if (laid.object == &element) return laid.rect;
    return std::nullopt;
  }
  // Where the main camera shows a point of the world, in screen pixels from the top left.
  glm::vec2 onScreen(const glm::vec3& point) {
    const auto& camera = *engine.findWithTag("MainCamera")->getComponent<render::Camera>();
    const glm::vec3 window = glm::project(point, camera.viewMatrix(), camera.projectionMatrix(kScreen.x / kScreen.y),
                                          glm::vec4(0.f, 0.f, kScreen.x, kScreen.y));
    return {window.x, kScreen.y - window.y};
  }
  // Drawn near where the car shows: a name label above it, the gap labels on the player's car.
  void expectNear(const engine::SceneObject& label, const engine::SceneObject& car, bool above) {
    const std::optional<ui::Rect> rect = drawnAt(label);
    ASSERT_TRUE(rect) << label.path() << " is not drawn";
    const glm::vec2 carAt = onScreen(car.transform().position());
    EXPECT_LT(std::abs(rect->centre().x - carAt.x), 120.f) << label.path();
    EXPECT_LT(std::abs(rect->centre().y - carAt.y), 150.f) << label.path();
    if (above) {
      EXPECT_LT(rect->max().y, carAt.y) << label.path() << " is above the car";
    }
  }
};

TEST_F(OpponentReadout, EveryCarCarriesItsLabelsWhereTheReadoutFindsThem) {
  startRace(1);
  for (engine::SceneObject* car : opponents()) {
    EXPECT_TRUE(holder(*car).getComponent<ui::Canvas>()) << car->name();
    ASSERT_TRUE(textOn(*car, Competators::kNameLabel)) << car->name();
  }
  for (size_t slot : Competators::kGapLabels) {
    ASSERT_TRUE(textOn(player(), slot)) << slot;
    EXPECT_EQ(textOn(player(), slot)->object().childCount(), 2u) << "the two markers";
  }
}

TEST_F(OpponentReadout, LabelsAreDrawnOverTheirCarsOnTheGrid) {
  startRace(1);
  frames(3);
  for (engine::SceneObject* car : opponents()) expectNear(textOn(*car, Competators::kNameLabel)->object(), *car, true);
  for (size_t slot : Competators::kGapLabels) expectNear(textOn(player(), slot)->object(), player(), false);
}

struct SpotCase {
  const char* label;
  glm::vec3 fromCamera;  // metres along the view, to its right, up
  bool shown;
};

class OpponentSpot : public OpponentReadout, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(OpponentSpot, ANameLabelFollowsItsCarAcrossTheScreenAndHidesWhereItCannotBeRead) {
  const SpotCase& c = GetParam();
  startRace(1);
  frames(3);
  const engine::Transform& camera = engine.findWithTag("MainCamera")->transform();
  engine::SceneObject& rival = *opponents()[0];
  moveTo(rival, camera.position() + camera.forward() * c.fromCamera.x + camera.right() * c.fromCamera.y +
                    camera.up() * c.fromCamera.z);
  frames(1);
  const engine::SceneObject& name = textOn(rival, Competators::kNameLabel)->object();
  if (c.shown)
    expectNear(name, rival, true);
  else
    EXPECT_FALSE(drawnAt(name));
}

INSTANTIATE_TEST_SUITE_P(Race, OpponentSpot,
                         ::testing::Values(SpotCase{"HighOnTheRight", {25.f, 8.f, 5.f}, true},
                                           SpotCase{"LowOnTheLeft", {25.f, -8.f, -3.f}, true},
                                           SpotCase{"BehindTheCamera", {-10.f, 0.f, 0.f}, false},
                                           SpotCase{"TooFarToRead", {400.f, 0.f, 0.f}, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(OpponentReadout, GapLabelsNameEachOpponentOverItsDifferenceFromTheStart) {
  startRace(1);
  frames(1);
  const auto* readout = engine.find(GPC::kObjectName)->getComponent<Competators>();
  ASSERT_TRUE(readout) << "the readout sits on the race controller";
  const auto rivals = opponents();
  const float differences[] = {readout->Difference1, readout->Difference2};
  for (size_t i = 0; i < 2; ++i) {
    const std::string name = textOn(*rivals[i], Competators::kNameLabel)->text();
    EXPECT_NE(std::find(readout->Allnames.begin(), readout->Allnames.end(), name), readout->Allnames.end()) << name;
    const engine::SceneObject& gap = textOn(player(), Competators::kGapLabels[i])->object();
    EXPECT_EQ(gap.getComponent<ui::Text>()->text(), name + "\n" + std::to_string(static_cast<int>(differences[i])));
    EXPECT_NE(gap.child(0)->activeSelf(), gap.child(1)->activeSelf()) << "one marker";
  }
}

TEST_F(OpponentReadout, TheDriversPathTargetsTheFirstOpponentOnce1Point1SecondsOfRaceHaveRun) {
  startRace(1);
  const auto* path = engine.findComponent<vehicle::WaypointPath>();
  throughCountdown();  // game time nearly stands still while it counts down
  EXPECT_EQ(path->target(), nullptr);
  realSeconds(0.7);
  EXPECT_EQ(path->target(), opponents()[0]);
}

}  // namespace
