#include "scenes/race_scene/RaceUi.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GPC.h"
#include "race/NewTiltControl.h"
#include "race/testingAn.h"
#include "scenes/GameAssets.h"
#include "scenes/RewardParts.h"
#include "scenes/UiBuilder.h"
#include "scenes/race_scene/DrivingControlsUi.h"
#include "scenes/race_scene/HudPads.h"

namespace race_scene {
namespace {

using uibuild::Place;

constexpr glm::vec4 kNitro{0.2f, 0.75f, 1.f, 0.85f};
constexpr glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};

engine::SceneObject& panel(engine::Scene& scene, const char* name, const char* title, int order) {
  engine::SceneObject& root = uibuild::canvas(scene, name, order);
  uibuild::image(root, "Backdrop", Place::fill(), glm::vec4(0.f, 0.f, 0.f, 0.45f));
  uibuild::image(root, "Panel", Place::at({0.5f, 0.5f}, {640.f, 520.f}), uibuild::colours::kPanel, 28.f);
  if (title) uibuild::text(root, "Title", title, 64.f, Place::at({0.5f, 0.5f}, {600.f, 90.f}, {0.f, -180.f}));
  root.setActive(false);
  return root;
}

void buildHud(engine::Scene& scene, GPC& gpc, NewTiltControl& pitch, RaceUi& out) {
  engine::SceneObject& hud = uibuild::canvas(scene, "HUD", 0);
  out.hud = &hud;

  // Under every control: a finger on the 3D view turns the orbit camera.
  auto& viewDrag = uibuild::group(hud, "ViewDrag", Place::fill()).addComponent<ui::DragSurface>();
  viewDrag.setBegin(ui::BoundAction("GPC.StartDrag", [] { GPC::StartDrag(); }));
  viewDrag.setDrag(ui::BoundAction("GPC.Drag", [] { GPC::Drag(); }));
  viewDrag.setEnd(ui::BoundAction("GPC.EndDrag", [] { GPC::EndDrag(); }));
  out.viewDrag = &viewDrag;

  // Left of the mini-map, which holds the top right corner.
  uibuild::button(hud, "PauseButton", "II", Place::at({1.f, 0.f}, {84.f, 84.f}, {-320.f, 62.f}),
                  ui::BoundAction("GPC.Pause", [&gpc] { gpc.Pause(); }));
  uibuild::button(hud, "GapButton", "GAPS", Place::at({0.f, 0.f}, {110.f, 60.f}, {80.f, 140.f}),
                  ui::BoundAction("GPC.NewFunCtion", [&gpc] { gpc.NewFunCtion(); }));
  uibuild::button(hud, "ResetButton", "RESET", Place::at({0.f, 0.f}, {110.f, 60.f}, {205.f, 140.f}),
                  ui::BoundAction("GPC.Reset", [&gpc] { gpc.Reset(); }));

  out.infinite = &uibuild::image(hud, "Infinite", Place::at({0.f, 0.f}, {56.f, 56.f}, {236.f, 52.f}), kGold, 28.f)
                      .object();
  out.infinite->setActive(false);
  out.livesText = &uibuild::text(hud, "LivesText", "", 36.f, Place::at({0.f, 0.f}, {300.f, 56.f}, {170.f, 52.f}),
                                 ui::HorizontalAlign::Left);

  // Nitro: the button, its charges and the gauge.
  ui::HoldButton& nitro =
      holdPad(hud, "NosButton", "NITRO", Place::at({1.f, 1.f}, {150.f, 150.f}, {-330.f, -120.f}), kNitro);
  nitro.setPress(ui::BoundAction("GPC.Boost", [&gpc] { gpc.Boost(); }));
  nitro.setRelease(ui::BoundAction("GPC.NotBoost", [&gpc] { gpc.NotBoost(); }));
  out.nosButton = &nitro.object();
  out.nosCollectedText =
      &uibuild::text(hud, "NosCollectedText", "X0", 40.f, Place::at({1.f, 1.f}, {150.f, 50.f}, {-330.f, -225.f}));
  ui::Image& bar = uibuild::image(hud, "NosBar", Place::at({1.f, 1.f}, {150.f, 16.f}, {-330.f, -30.f}), kNitro, 8.f);
  bar.setFillMethod(ui::FillMethod::Horizontal);
  bar.setFillAmount(1.f);
  bar.setRaycastTarget(false);
  out.nosBar = &bar.object();

  out.controls = &buildDrivingControls(hud, nitro);

  // Pitch: nose down (up button) and nose up (down button), for landings.
  pressPad(hud, "PitchUpButton", "^", Place::at({0.f, 0.5f}, {110.f, 110.f}, {80.f, -70.f}),
           ui::BoundAction("NewTiltControl.Up_Clicked", [&pitch] { pitch.Up_Clicked(); }),
           ui::BoundAction("NewTiltControl.Up_UnClicked", [&pitch] { pitch.Up_UnClicked(); }));
  pressPad(hud, "PitchDownButton", "v", Place::at({0.f, 0.5f}, {110.f, 110.f}, {80.f, 60.f}),
           ui::BoundAction("NewTiltControl.Down_Clicked", [&pitch] { pitch.Down_Clicked(); }),
           ui::BoundAction("NewTiltControl.Down_UnClicked", [&pitch] { pitch.Down_UnClicked(); }));
}

void buildCounter(engine::Scene& scene, const GameAssets& assets, RaceUi& out) {
  engine::SceneObject& counter = uibuild::canvas(scene, "Counter", 20);
  ui::Text& digits = uibuild::text(counter, "Digits", "3", 220.f, Place::at({0.5f, 0.42f}, {600.f, 260.f}),
                                   ui::HorizontalAlign::Centre, kGold);
  auto& countdown = counter.addComponent<testingAn>();
  countdown.ControlsCanvas.reset(out.hud);
  countdown.Digits.reset(&digits);
  countdown.Beep.reset(&counter.addComponent<audio::AudioSource>(
      audio::AudioSource::Settings{.clip = assets.clips.countdownBeep(), .voice = {.volume = 0.6f}}));
  countdown.GoBeep.reset(&counter.addComponent<audio::AudioSource>(
      audio::AudioSource::Settings{.clip = assets.clips.goBeep(), .voice = {.volume = 0.7f}}));
  counter.setActive(false);
  out.counter = &counter;
}

void buildWinPanel(engine::Scene& scene, GPC& gpc, RaceUi& out) {
  engine::SceneObject& win = panel(scene, "WinPanel", "You made it!", 10);
  engine::SceneObject& stars = uibuild::group(win, "StarParent", Place::at({0.5f, 0.5f}, {420.f, 110.f}, {0.f, -70.f}));
  for (int i = 0; i < 3; ++i) {
    ui::Image& star = uibuild::image(stars, "Star" + std::to_string(i + 1),
                                     Place::at({0.5f, 0.5f}, {96.f, 96.f}, {(i - 1) * 130.f, 0.f}), kGold, 48.f);
    star.object().setActive(false);
    out.stars.push_back(&star.object());
  }
  stars.setActive(false);
  out.starParent = &stars;
  out.positionText =
      &uibuild::text(win, "PositionText", "", 48.f, Place::at({0.5f, 0.5f}, {600.f, 70.f}, {0.f, 40.f}));
  uibuild::button(win, "HomeButton", "Home", Place::at({0.5f, 0.5f}, {180.f, 80.f}, {-200.f, 170.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }));
  uibuild::button(win, "RestartButton", "Restart", Place::at({0.5f, 0.5f}, {180.f, 80.f}, {0.f, 170.f}),
                  ui::BoundAction("GPC.ReStart", [&gpc] { gpc.ReStart(); }));
  uibuild::button(win, "NextButton", "Next", Place::at({0.5f, 0.5f}, {180.f, 80.f}, {200.f, 170.f}),
                  ui::BoundAction("GPC.Next", [&gpc] { gpc.Next(); }));
  out.panels.push_back(&win);
}

void buildFailPanel(engine::Scene& scene, GPC& gpc, RaceUi& out) {
  engine::SceneObject& fail = panel(scene, "FailPanel", "Race lost", 10);
  uibuild::button(fail, "RestartButton", "Restart", Place::at({0.5f, 0.5f}, {220.f, 84.f}, {-130.f, 150.f}),
                  ui::BoundAction("GPC.ReStart", [&gpc] { gpc.ReStart(); }));
  uibuild::button(fail, "HomeButton", "Home", Place::at({0.5f, 0.5f}, {220.f, 84.f}, {130.f, 150.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }));
  reward_parts::watchVideoButton(fail, "ContinueButton", "Watch a video to continue",
                                 Place::at({0.5f, 0.5f}, {560.f, 76.f}, {0.f, 30.f}), false);
  out.panels.push_back(&fail);
}

void buildPausePanel(engine::Scene& scene, GPC& gpc, RaceUi& out) {
  engine::SceneObject& pause = panel(scene, "PausePanel", "Paused", 10);
  uibuild::button(pause, "ResumeButton", "Resume", Place::at({0.5f, 0.5f}, {300.f, 84.f}, {0.f, -40.f}),
                  ui::BoundAction("GPC.Resume", [&gpc] { gpc.Resume(); }));
  uibuild::button(pause, "RestartButton", "Restart", Place::at({0.5f, 0.5f}, {300.f, 84.f}, {0.f, 60.f}),
                  ui::BoundAction("GPC.ReStart", [&gpc] { gpc.ReStart(); }));
  uibuild::button(pause, "HomeButton", "Home", Place::at({0.5f, 0.5f}, {300.f, 84.f}, {0.f, 160.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }));
  out.panels.push_back(&pause);
}

void buildLoadingPanel(engine::Scene& scene, RaceUi& out) {
  engine::SceneObject& loading = uibuild::canvas(scene, "LoadingPanel", 30);
  uibuild::image(loading, "Backdrop", Place::fill(), glm::vec4(0.05f, 0.07f, 0.16f, 1.f));
  uibuild::text(loading, "Title", "Loading...", 64.f, Place::at({0.5f, 0.5f}, {700.f, 100.f}));
  loading.setActive(false);
  out.panels.push_back(&loading);
}

}  // namespace

RaceUi buildRaceUi(engine::Scene& scene, const GameAssets& assets, GPC& controller, NewTiltControl& pitch) {
  RaceUi ui;
  buildHud(scene, controller, pitch, ui);
  buildCounter(scene, assets, ui);
  buildWinPanel(scene, controller, ui);
  buildFailPanel(scene, controller, ui);
  buildPausePanel(scene, controller, ui);
  buildLoadingPanel(scene, ui);
  ui.panels.push_back(ui.hud);
  return ui;
}

}  // namespace race_scene
