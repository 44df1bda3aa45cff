#include "scenes/race_scene/ReplayUi.h"

#include <cstdio>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GPC.h"
#include "replay/ReplayBar.h"
#include "scenes/UiBuilder.h"
#include "scenes/race_scene/HudPads.h"

namespace race_scene {
namespace {

using uibuild::Place;

constexpr glm::vec4 kMark{0.86f, 0.12f, 0.12f, 0.92f};
constexpr glm::vec4 kBarBack{0.06f, 0.08f, 0.14f, 0.8f};
constexpr glm::vec4 kTrack{0.3f, 0.34f, 0.42f, 1.f};
constexpr glm::vec4 kOtherSpeed{0.85f, 0.87f, 0.92f, 1.f};

// The HUD's controls that drive the car or change the race; the view's
// controls (camera, gaps, the map) and the readouts stay.
constexpr const char* kDrivingControls[] = {
    "PauseButton",    "ResetButton",   "NosButton",        "NosCollectedText", "NosBar",       "LeftButton",
    "RightButton",    "BrakeButton",   "ThrottleButton",   "CentreTiltButton", "SteeringWheel", "SchemeButton",
    "PitchUpButton",  "PitchDownButton"};

// "0.25×", "1×", "4×".
std::string speedLabel(float speed) {
  char label[16];
  std::snprintf(label, sizeof label, "%g\u00d7", static_cast<double>(speed));
  return label;
}

void buildBar(engine::SceneObject& root, GPC& gpc, replay::ReplayBar& replay) {
  engine::SceneObject& bar =
      uibuild::image(root, "Bar", Place::at({0.5f, 1.f}, {1080.f, 120.f}, {0.f, -78.f}), kBarBack, 18.f).object();

  ui::Image& track = uibuild::image(bar, "Track", Place::at({0.5f, 0.5f}, {1020.f, 12.f}, {0.f, -36.f}), kTrack, 6.f);
  track.setRaycastTarget(false);
  ui::Image& progress = uibuild::image(track.object(), "Progress", Place::fill(), uibuild::colours::kButton, 6.f);
  progress.setFillMethod(ui::FillMethod::Horizontal);
  progress.setFillAmount(0.f);
  progress.setRaycastTarget(false);
  replay.progress.reset(&progress);

  ui::Button& playPause = uibuild::button(bar, "PlayPause", "", Place::at({0.5f, 0.5f}, {76.f, 60.f}, {-492.f, 18.f}),
                                          ui::BoundAction("ReplayBar.PlayPause", [&replay] { replay.PlayPause(); }));
  using ui::icons::Direction;
  replay.pauseFace.reset(&icon(playPause.object(), "Pause", ui::icons::pause(), 0.5f, uibuild::colours::kButtonText).object());
  replay.playFace.reset(
      &icon(playPause.object(), "Play", ui::icons::triangle(Direction::Right), 0.5f, uibuild::colours::kButtonText)
           .object());

  replay.time.reset(&uibuild::text(bar, "Time", "0:00.0 / 0:00.0", 30.f,
                                   Place::at({0.5f, 0.5f}, {250.f, 40.f}, {-310.f, 18.f}), ui::HorizontalAlign::Left));

  for (size_t i = 0; i < replay::ReplayControl::kSpeeds.size(); ++i) {
    const int index = static_cast<int>(i);
    ui::Button& speed = uibuild::button(
        bar, "Speed" + std::to_string(i), speedLabel(replay::ReplayControl::kSpeeds[i]),
        Place::at({0.5f, 0.5f}, {80.f, 52.f}, {-110.f + 90.f * static_cast<float>(i), 18.f}),
        ui::BoundAction("ReplayBar.Speed", index, [&replay](int chosen) { replay.Speed(chosen); }), kOtherSpeed);
    replay.speedButtons[i].reset(speed.object().getComponent<ui::Image>());
  }
  replay.currentSpeedColour = uibuild::colours::kButton;
  replay.otherSpeedColour = kOtherSpeed;

  // Light, like the speeds not in use: orange marks the speed only.
  uibuild::button(bar, "Exit", "Exit", Place::at({0.5f, 0.5f}, {110.f, 52.f}, {365.f, 18.f}),
                  ui::BoundAction("ReplayBar.Exit", [&replay] { replay.Exit(); }), kOtherSpeed);
  uibuild::button(bar, "Home", "Home", Place::at({0.5f, 0.5f}, {110.f, 52.f}, {482.f, 18.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }), kOtherSpeed);
}

}  // namespace

void buildReplayUi(engine::Scene& scene, engine::SceneObject& hud, GPC& controller) {
  // Over the race's panels, under the countdown: a recording goes on past
  // the finish (and may hold a pause), and its bar stays within reach then.
  engine::SceneObject& root = uibuild::canvas(scene, "ReplayHud", 15);
  // On the race controller's object, so it keeps running while its canvas is away.
  auto& replay = controller.object().addComponent<replay::ReplayBar>();
  replay.shown.reset(&root);

  // Beside the race's place and time, clear of the tool row.
  engine::SceneObject& mark =
      uibuild::image(root, "Mark", Place::at({0.5f, 0.f}, {180.f, 44.f}, {90.f, 128.f}), kMark, 10.f).object();
  mark.getComponent<ui::Image>()->setRaycastTarget(false);
  uibuild::text(mark, "Text", "REPLAY", 30.f, Place::fill());

  buildBar(root, controller, replay);

  for (const char* name : kDrivingControls)
    if (engine::SceneObject* control = hud.findChild(name)) replay.drivingControls.emplace_back(control);
  root.setActive(false);
}

}  // namespace race_scene
