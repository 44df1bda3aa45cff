#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/Competators.h"
#include "race/OrbitView.h"
#include "scenes/levels/TrackBuilder.h"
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
  // The car's drawn body on screen, in screen pixels: the middle across, its
  // top and its bottom; none while any of it is behind the camera.
  std::optional<glm::vec3> carSpan(const engine::SceneObject& car) {
    const auto& camera = *engine.findWithTag("MainCamera")->getComponent<render::Camera>();
    const engine::SceneObject& body = *car.findChild("Body");
    const render::Aabb box = body.getComponent<render::MeshRenderer>()->mesh()->bounds();
    float top = kScreen.y, bottom = 0.f, left = kScreen.x, right = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                            (corner & 4) ? box.max.z : box.min.z);
      const glm::vec3 world = body.transform().transformPoint(local);
      if (glm::dot(world - camera.transform().position(), camera.transform().forward()) < camera.nearClip())
        return std::nullopt;
      const glm::vec2 at = onScreen(world);
      top = std::min(top, at.y);
      bottom = std::max(bottom, at.y);
      left = std::min(left, at.x);
      right = std::max(right, at.x);
    }
    return glm::vec3((left + right) * 0.5f, top, bottom);
  }
  // Drawn by the car, clear of it: above the top of its body on screen (or,
  // where the HUD leaves no room above, under its bottom).
  void expectClear(const engine::SceneObject& label, const engine::SceneObject& car, bool mayGoUnder = false) {
    const std::optional<ui::Rect> rect = drawnAt(label);
    ASSERT_TRUE(rect) << label.path() << " is not drawn";
    const std::optional<glm::vec3> span = carSpan(car);
    ASSERT_TRUE(span) << car.name() << " is not in view";
    EXPECT_LT(std::abs(rect->centre().x - span->x), 200.f) << label.path();
    const bool above = rect->max().y <= span->y + 1.f && rect->max().y > span->y - 200.f;
    const bool under = mayGoUnder && rect->min.y >= span->z - 1.f;
    EXPECT_TRUE(above || under) << label.path() << " from " << rect->min.y << " to " << rect->max().y
                                << " covers its car, from " << span->y << " to " << span->z;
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

TEST_F(OpponentReadout, LabelsStandAboveTheirCarsAlongsideAndNeverOverlap) {
  startRace(1);
  // The grid has the opponents a car's length behind the player, beside the
  // camera: a little ahead of the player, side by side, they are in view.
  for (engine::SceneObject* car : opponents())
    moveTo(*car, car->transform().position() + player().transform().forward() * (2.f * levels::kPlayerLead));
  frames(3);
  for (engine::SceneObject* car : opponents()) expectClear(textOn(*car, Competators::kNameLabel)->object(), *car);
  const engine::SceneObject& gapBox = *holder(player()).child(1);
  expectClear(gapBox, player(), true);
  for (size_t slot : Competators::kGapReadouts) {
    const auto readout = drawnAt(*holder(player()).child(slot));
    ASSERT_TRUE(readout);
    EXPECT_LE(readout->max().y, drawnAt(gapBox)->max().y) << "inside the gap box";
  }
  // Side by side at the same distance, clear of the gap box, the names would
  // cover each other: one climbs over the other.
  const engine::Transform& camera = engine.findWithTag("MainCamera")->transform();
  const auto rivals = opponents();
  auto ahead = [&](float right) { return camera.position() + camera.forward() * 30.f + camera.right() * right; };
  moveTo(*rivals[0], ahead(18.f));
  moveTo(*rivals[1], ahead(20.f));
  frames(1);
  const ui::Rect first = *drawnAt(textOn(*rivals[0], Competators::kNameLabel)->object());
  const ui::Rect second = *drawnAt(textOn(*rivals[1], Competators::kNameLabel)->object());
  EXPECT_TRUE(first.max().y <= second.min.y + 0.5f || second.max().y <= first.min.y + 0.5f)
      << "names at " << first.min.y << " and " << second.min.y;
  // Right behind the player's gap box a name gives way to it and fades.
  auto alpha = [&](engine::SceneObject& car) { return holder(car).getComponent<ui::CanvasGroup>()->alpha(); };
  EXPECT_FLOAT_EQ(alpha(*rivals[0]), 1.f);
  moveTo(*rivals[0], player().transform().position() + player().transform().forward() * 12.f);
  frames(1);
  EXPECT_LT(alpha(*rivals[0]), 0.5f);
}

TEST_F(OpponentReadout, TheLabelsHideWhileAPanelIsUp) {
  startRace(1);
  throughCountdown();
  // The grid starts the opponents behind the player, out of the chase camera's view.
  engine::SceneObject& rival = *opponents()[0];
  moveTo(rival, player().transform().position() + player().transform().forward() * 15.f);
  frames(2);
  const engine::SceneObject& name = textOn(rival, Competators::kNameLabel)->object();
  EXPECT_TRUE(drawnAt(name));
  gpc().Pause();
  frames(1);
  EXPECT_FALSE(drawnAt(name)) << "nothing over the pause panel";
  EXPECT_FALSE(drawnAt(*holder(player()).child(1)));
  gpc().Resume();
  frames(1);
  EXPECT_TRUE(drawnAt(name));
}

TEST_F(OpponentReadout, TheGapBoxNeverCoversThePlayersCarInAnyView) {
  startRace(1);
  throughCountdown();
  frames(30);
  const engine::SceneObject& gapBox = *holder(player()).child(1);
  auto& chase = *engine.findComponent<vehicle::ChaseCamera>();
  for (const auto mode : {vehicle::ChaseCamera::ViewMode::Behind, vehicle::ChaseCamera::ViewMode::Far}) {
    chase.setViewMode(mode);
    frames(20);
    expectClear(gapBox, player(), true);
  }
  // From the bonnet the car is all round the camera: the box waits at the top of the screen.
  chase.setViewMode(vehicle::ChaseCamera::ViewMode::Bonnet);
  frames(2);
  const auto box = drawnAt(gapBox);
  ASSERT_TRUE(box) << "shown from the bonnet too";
  EXPECT_LT(box->max().y, kScreen.y * 0.4f);
  // Looked down on from above (where a drag can take the view), it still stands clear.
  chase.setViewMode(vehicle::ChaseCamera::ViewMode::Behind);
  frames(20);
  engine::SceneObject& view = *engine.findWithTag("MainCamera");
  const glm::vec3 car = player().transform().position();
  auto& orbit = *engine.findComponent<race::OrbitView>();
  orbit.setEnabled(false);
  view.transform().setPosition(car + glm::vec3(0.f, 9.f, -3.f));
  view.transform().lookAt(car);
  chase.setEnabled(false);
  frames(1);
  expectClear(gapBox, player(), true);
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
    expectClear(name, rival);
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
    const int whole = static_cast<int>(differences[i]);
    EXPECT_EQ(gap.getComponent<ui::Text>()->text(), name + "\n" + std::to_string(whole));
    EXPECT_NE(gap.child(0)->activeSelf(), gap.child(1)->activeSelf()) << "one marker";
    // What the player reads carries the unit and the way.
    const std::string shown = textOn(player(), Competators::kGapReadouts[i])->text();
    const std::string way = whole > 0 ? " m ahead" : whole < 0 ? " m behind" : " m";
    EXPECT_EQ(shown, name + "\n" + std::to_string(std::abs(whole)) + way);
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
