/*
 * Builds the race's screens out of canvases, images, texts and buttons, and hands back pointers to
 * the parts that others update later. buildRaceUi runs the builders one after another over a
 * single RaceUi, and the order matters: the HUD comes first because the countdown needs `out.hud`
 * and the win and fail panels add their time texts to `out.clock`. Buttons hold small callbacks
 * into the race controller, the pitch control or the engine by reference, so those objects must
 * outlive the buttons. Canvas order decides what covers what: HUD 0, panels 10, countdown 20,
 * loading 30.
 */
#include "scenes/race_scene/RaceUi.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/GPC.h"
#include "race/NewTiltControl.h"
#include "race/RaceClock.h"
#include "race/RacePosition.h"
#include "race/SpeedLines.h"
#include "race/Speedometer.h"
#include "race/TouchControlsSwitch.h"
#include "race/testingAn.h"
#include "replay/ReplayControl.h"
#include "scenes/GameAssets.h"
#include "scenes/RewardParts.h"
#include "scenes/UiBuilder.h"
#include "scenes/race_scene/DrivingControlsUi.h"
#include "scenes/race_scene/HudPads.h"
#include "state/SceneIndex.h"

namespace race_scene {
namespace {

using uibuild::Place;

// Shared by the nitro pad and its gauge, so the two read as one control.
constexpr glm::vec4 kNitro{0.2f, 0.75f, 1.f, 0.85f};
constexpr glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};

// Common base of the win, fail and pause panels: a dimmed full-screen backdrop, a 640 by 520 box
// and an optional title. It returns the canvas root, not the box, so callers place their parts
// from the centre of the screen and must keep within 320 sideways and 260 up or down to stay on
// the box. The title at -180, 90 tall, covers -225 to -135. The root starts inactive, and so does
// everything added to it.
engine::SceneObject& panel(engine::Scene& scene, const char* name, const char* title, int order) {
  engine::SceneObject& root = uibuild::canvas(scene, name, order);
  uibuild::image(root, "Backdrop", Place::fill(), glm::vec4(0.f, 0.f, 0.f, 0.45f));
  uibuild::image(root, "Panel", Place::at({0.5f, 0.5f}, {640.f, 520.f}), uibuild::colours::kPanel, 28.f);
  if (title) uibuild::text(root, "Title", title, 64.f, Place::at({0.5f, 0.5f}, {600.f, 90.f}, {0.f, -180.f}));
  root.setActive(false);
  return root;
}

constexpr glm::vec4 kReadoutBack{0.06f, 0.08f, 0.14f, 0.62f};
constexpr glm::vec4 kCaption{0.75f, 0.8f, 0.9f, 1.f};
// Anchors are fractions of the parent, with 0 at the left and top and 1 at the right and bottom,
// and offsets grow right and down. A part anchored at the right edge therefore needs a negative x
// offset to stay on screen.
constexpr glm::vec2 kTopLeft{0.f, 0.f};
constexpr glm::vec2 kTopRight{1.f, 0.f};

// The race's place and time, top centre: "2/3" and "0:42.7", with captions.
void raceReadouts(engine::SceneObject& hud, RaceUi& out) {
  // RacePosition and RaceClock sit on the HUD object, while the texts they write to are inside
  // this box. The clock is also kept in `out`, since the result panels register their own time
  // texts with it.
  engine::SceneObject& box =
      uibuild::image(hud, "RaceInfo", Place::at({0.5f, 0.f}, {330.f, 78.f}, {0.f, 50.f}), kReadoutBack, 16.f).object();
  // The box only shows figures, so it must not catch touches meant for the view under it.
  box.getComponent<ui::Image>()->setRaycastTarget(false);
  uibuild::text(box, "PositionCaption", "POS", 16.f, Place::at({0.f, 0.f}, {100.f, 20.f}, {64.f, 16.f}),
                ui::HorizontalAlign::Centre, kCaption);
  ui::Text& position = uibuild::text(box, "RacePosition", "1/3", 40.f, Place::at({0.f, 0.f}, {110.f, 48.f}, {64.f, 48.f}));
  uibuild::text(box, "TimeCaption", "TIME", 16.f, Place::at({1.f, 0.f}, {190.f, 20.f}, {-105.f, 16.f}),
                ui::HorizontalAlign::Centre, kCaption);
  ui::Text& time = uibuild::text(box, "RaceTime", "0:00.0", 40.f, Place::at({1.f, 0.f}, {200.f, 48.f}, {-105.f, 48.f}));
  hud.addComponent<race::RacePosition>().readout.reset(&position);
  out.clock = &hud.addComponent<race::RaceClock>();
  out.clock->readout.reset(&time);
}

// Right of the map's column, under its buttons: a ring that fills with speed round the figure.
void speedometer(engine::SceneObject& hud) {
  // The ring is made of stacked discs, so the order of creation counts: the back, the coloured
  // fill, then a smaller dark disc that hides the middle. With a side of 150 and an inner disc of
  // 150 - 22 = 128, an 11 wide band of colour stays visible. A corner radius of half the side is
  // what turns each square image into a circle.
  constexpr float kSide = 150.f;
  ui::Image& back = uibuild::image(hud, "Speedometer", Place::at(kTopRight, glm::vec2(kSide), {-126.f, 385.f}),
                                   kReadoutBack, kSide * 0.5f);
  back.setRaycastTarget(false);
  ui::Image& ring = uibuild::image(back.object(), "Ring", Place::fill(), {1.f, 0.62f, 0.12f, 0.95f}, kSide * 0.5f);
  // Radial fill makes the disc grow as a sector round its centre; at 0 nothing of it is drawn
  // until the meter sets an amount.
  ring.setFillMethod(ui::FillMethod::Radial);
  ring.setFillAmount(0.f);
  ring.setRaycastTarget(false);
  constexpr float kInner = kSide - 22.f;
  uibuild::image(back.object(), "Inner", Place::at({0.5f, 0.5f}, glm::vec2(kInner)), {0.05f, 0.06f, 0.1f, 0.9f},
                 kInner * 0.5f)
      .setRaycastTarget(false);
  ui::Text& figure = uibuild::text(back.object(), "Speed", "0", 48.f, Place::at({0.5f, 0.5f}, {130.f, 56.f}, {0.f, -6.f}));
  uibuild::text(back.object(), "Unit", "km/h", 18.f, Place::at({0.5f, 0.5f}, {100.f, 22.f}, {0.f, 32.f}),
                ui::HorizontalAlign::Centre, kCaption);
  // The meter only gets references to the figure and the ring, so both must exist before this
  // point.
  auto& meter = hud.addComponent<race::Speedometer>();
  meter.readout.reset(&figure);
  meter.ring.reset(&ring);
}

// An orange button with a drawn icon in the middle.
ui::Button& iconButton(engine::SceneObject& hud, const char* name, std::shared_ptr<const ui::Shape> shape,
                       const Place& place, ui::BoundAction click) {
  // The label is left empty because the icon, added as a child of the button, takes its place.
  ui::Button& button = uibuild::button(hud, name, "", place, std::move(click));
  icon(button.object(), "Icon", std::move(shape), 0.46f, uibuild::colours::kButtonText);
  return button;
}

// Children made later lie over earlier ones, so the parts are created from back to front: the drag
// surface, the speed lines, then readouts and controls. Moving the drag surface further down would
// put it over the buttons and take their touches. Both controllers are captured by reference in
// the callbacks.
void buildHud(engine::Scene& scene, GPC& gpc, NewTiltControl& pitch, RaceUi& out) {
  engine::SceneObject& hud = uibuild::canvas(scene, "HUD", 0);
  out.hud = &hud;

  // Under every control: a finger on the 3D view turns the orbit camera.
  auto& viewDrag = uibuild::group(hud, "ViewDrag", Place::fill()).addComponent<ui::DragSurface>();
  // The drag handlers are static functions of GPC, which is why these callbacks capture nothing,
  // unlike the button ones.
  viewDrag.setBegin(ui::BoundAction("GPC.StartDrag", [] { GPC::StartDrag(); }));
  viewDrag.setDrag(ui::BoundAction("GPC.Drag", [] { GPC::Drag(); }));
  viewDrag.setEnd(ui::BoundAction("GPC.EndDrag", [] { GPC::EndDrag(); }));
  out.viewDrag = &viewDrag;
  // Over the view, under the controls: streaks rushing past while a boost runs.
  ui::Image& lines = uibuild::image(hud, "SpeedLines", Place::at({0.5f, 0.5f}, {1400.f, 1400.f}),
                                    {1.f, 1.f, 1.f, 0.5f});
  // The streaks span the middle of the screen above the drag surface, so they must let touches
  // through or the camera could not be turned there.
  lines.setRaycastTarget(false);
  // Only the image is switched off. Its object stays active because it carries the SpeedLines
  // component.
  lines.setEnabled(false);
  lines.object().addComponent<race::SpeedLines>();

  // Left of the mini-map, which holds the top right corner.
  iconButton(hud, "PauseButton", ui::icons::pause(), Place::at(kTopRight, {84.f, 84.f}, {-320.f, 62.f}),
             ui::BoundAction("GPC.Pause", [&gpc] { gpc.Pause(); }));
  // The tool row under the lives: gaps, reset, then the scheme and camera buttons.
  uibuild::button(hud, "GapButton", "GAPS", Place::at(kTopLeft, {100.f, 56.f}, {74.f, 128.f}),
                  ui::BoundAction("GPC.NewFunCtion", [&gpc] { gpc.NewFunCtion(); }));
  // Both tool buttons keep a common left margin with the lives text: GAPS spans 24 to 124, RESET
  // 136 to 246, and the text above starts at 149 - 125 = 24.
  uibuild::button(hud, "ResetButton", "RESET", Place::at(kTopLeft, {110.f, 56.f}, {191.f, 128.f}),
                  ui::BoundAction("GPC.Reset", [&gpc] { gpc.Reset(); }));

  out.livesText = &uibuild::text(hud, "LivesText", "", 34.f, Place::at(kTopLeft, {250.f, 56.f}, {149.f, 50.f}),
                                 ui::HorizontalAlign::Left);
  // The sign lies within the lives text's area and starts hidden.
  out.infinite = &icon(hud, "Infinite", ui::icons::unlimited(), 1.f, kGold).object();
  // The icon comes without a place of its own, so it is moved to the corner here. The position is
  // measured from the anchors, so 152, 52 means that far from the top left only once they are set.
  out.infinite->getComponent<ui::RectTransform>()->setAnchors(kTopLeft, kTopLeft);
  out.infinite->getComponent<ui::RectTransform>()->setSize({64.f, 40.f});
  out.infinite->getComponent<ui::RectTransform>()->setPosition({152.f, 52.f});
  out.infinite->setActive(false);

  raceReadouts(hud, out);
  speedometer(hud);

  // Nitro: the button, its charges and the gauge.
  ui::HoldButton& nitro =
      holdPad(hud, "NosButton", "NITRO", Place::at({1.f, 1.f}, {150.f, 150.f}, {-330.f, -120.f}), kNitro);
  // Press and release are a pair: Boost starts on touch and NotBoost follows when the finger
  // lifts, so both need a handler.
  nitro.setPress(ui::BoundAction("GPC.Boost", [&gpc] { gpc.Boost(); }));
  nitro.setRelease(ui::BoundAction("GPC.NotBoost", [&gpc] { gpc.NotBoost(); }));
  out.nosButton = &nitro.object();
  // Count, pad and gauge form one column at x -330 from the right. Measured from the bottom edge,
  // the count spans -250 to -200, the pad -195 to -45 and the gauge -38 to -22, so resizing the
  // pad means moving the other two.
  out.nosCollectedText =
      &uibuild::text(hud, "NosCollectedText", "X0", 40.f, Place::at({1.f, 1.f}, {150.f, 50.f}, {-330.f, -225.f}));
  ui::Image& bar = uibuild::image(hud, "NosBar", Place::at({1.f, 1.f}, {150.f, 16.f}, {-330.f, -30.f}), kNitro, 8.f);
  // The gauge starts full and changes by its fill amount, not by its size.
  bar.setFillMethod(ui::FillMethod::Horizontal);
  bar.setFillAmount(1.f);
  bar.setRaycastTarget(false);
  out.nosBar = &bar.object();

  // The driving controls take the nitro pad as an argument, so it has to be built first.
  out.controls = &buildDrivingControls(hud, nitro);

  // Pitch: nose down (up button) and nose up (down button), for landings.
  using ui::icons::Direction;
  // The two pads hang from the middle of the left edge with 20 between them: this one spans -125
  // to -15 and the one below 5 to 115. Each reports both press and release, so the pitch control
  // can tell how long it is held.
  pressPad(hud, "PitchUpButton", ui::icons::arrow(Direction::Up), Place::at({0.f, 0.5f}, {110.f, 110.f}, {80.f, -70.f}),
           ui::BoundAction("NewTiltControl.Up_Clicked", [&pitch] { pitch.Up_Clicked(); }),
           ui::BoundAction("NewTiltControl.Up_UnClicked", [&pitch] { pitch.Up_UnClicked(); }));
  pressPad(hud, "PitchDownButton", ui::icons::arrow(Direction::Down), Place::at({0.f, 0.5f}, {110.f, 110.f}, {80.f, 60.f}),
           ui::BoundAction("NewTiltControl.Down_Clicked", [&pitch] { pitch.Down_Clicked(); }),
           ui::BoundAction("NewTiltControl.Down_UnClicked", [&pitch] { pitch.Down_UnClicked(); }));

  // Every pad is a touch control, shown while the player uses touch.
  auto& touch = hud.addComponent<race::TouchControlsSwitch>();
  // Collects the HUD's direct children that have a CanvasGroup, so it must run after the pads are
  // made. One added later, or nested deeper, would not follow the touch switch.
  for (engine::SceneObject* element : hud.children())
    if (auto* group = element->getComponent<ui::CanvasGroup>()) touch.controls.emplace_back(group);
}

// Needs `out.hud`, which the countdown refers to as its ControlsCanvas. The object starts inactive
// and is handed out in `out.counter` for the race to switch on.
void buildCounter(engine::Scene& scene, const GameAssets& assets, RaceUi& out) {
  engine::SceneObject& counter = uibuild::canvas(scene, "Counter", 20);
  ui::Text& digits = uibuild::text(counter, "Digits", "3", 220.f, Place::at({0.5f, 0.42f}, {600.f, 260.f}),
                                   ui::HorizontalAlign::Centre, kGold);
  auto& countdown = counter.addComponent<testingAn>();
  countdown.ControlsCanvas.reset(out.hud);
  countdown.Digits.reset(&digits);
  // Each sound has its own source because a source is set up with one clip and one volume.
  countdown.Beep.reset(&counter.addComponent<audio::AudioSource>(
      audio::AudioSource::Settings{.clip = assets.clips.countdownBeep(), .voice = {.volume = 0.6f}}));
  countdown.GoBeep.reset(&counter.addComponent<audio::AudioSource>(
      audio::AudioSource::Settings{.clip = assets.clips.goBeep(), .voice = {.volume = 0.7f}}));
  counter.setActive(false);
  out.counter = &counter;
}

// Plays the race on show again, from its start, in a new race scene (on a
// replay's own end panel, the race replayed).
void replayButton(engine::SceneObject& panel, const Place& place) {
  // The callback keeps the engine rather than the panel. The parameter also hides the `panel`
  // builder above inside this function.
  engine::Engine& engine = panel.engine();
  // The scene is loaded only if replayLastRace reports success; otherwise the tap leaves the
  // current panel as it is.
  uibuild::button(panel, "ReplayButton", "Replay", place, ui::BoundAction("ReplayControl.replayLastRace", [&engine] {
                    if (engine.service<replay::ReplayControl>().replayLastRace()) engine.loadScene(scene_index::Race);
                  }));
}

// Must run after buildHud, since it adds to `out.clock`.
void buildWinPanel(engine::Scene& scene, GPC& gpc, RaceUi& out) {
  engine::SceneObject& win = panel(scene, "WinPanel", "You made it!", 10);
  engine::SceneObject& stars = uibuild::group(win, "StarParent", Place::at({0.5f, 0.5f}, {420.f, 110.f}, {0.f, -70.f}));
  // Stars are stored from left to right at x -130, 0 and 130. Each is 104 wide, so 26 stays free
  // between neighbours and the row of 364 fits its 420 wide parent.
  for (int i = 0; i < 3; ++i) {
    ui::Image& star = uibuild::image(stars, "Star" + std::to_string(i + 1),
                                     Place::at({0.5f, 0.5f}, {104.f, 104.f}, {(i - 1) * 130.f, 0.f}), kGold);
    star.setShape(ui::icons::star());
    // Stars are hidden one by one and their parent as well, so showing a star takes both: the
    // parent active and that star active.
    star.object().setActive(false);
    out.stars.push_back(&star.object());
  }
  stars.setActive(false);
  out.starParent = &stars;
  out.positionText =
      &uibuild::text(win, "PositionText", "", 48.f, Place::at({0.5f, 0.5f}, {600.f, 70.f}, {0.f, 30.f}));
  // Adds a text to the clock's list instead of replacing its readout, so the HUD and both result
  // panels can show the same time.
  out.clock->panelReadouts.emplace_back(
      &uibuild::text(win, "RaceTime", "", 32.f, Place::at({0.5f, 0.5f}, {600.f, 50.f}, {0.f, 85.f}),
                     ui::HorizontalAlign::Centre, kGold));
  // Four buttons of 140 at a step of 150 leave gaps of 10 and reach from -295 to 295, just inside
  // the box. A fifth would not fit in this row.
  uibuild::button(win, "HomeButton", "Home", Place::at({0.5f, 0.5f}, {140.f, 80.f}, {-225.f, 170.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }));
  uibuild::button(win, "RestartButton", "Restart", Place::at({0.5f, 0.5f}, {140.f, 80.f}, {-75.f, 170.f}),
                  ui::BoundAction("GPC.ReStart", [&gpc] { gpc.ReStart(); }));
  replayButton(win, Place::at({0.5f, 0.5f}, {140.f, 80.f}, {75.f, 170.f}));
  uibuild::button(win, "NextButton", "Next", Place::at({0.5f, 0.5f}, {140.f, 80.f}, {225.f, 170.f}),
                  ui::BoundAction("GPC.Next", [&gpc] { gpc.Next(); }));
  out.panels.push_back(&win);
}

// Also needs the clock from buildHud. The reason text starts empty and is handed out through
// `out`, to be filled in when the race is lost.
void buildFailPanel(engine::Scene& scene, GPC& gpc, RaceUi& out) {
  engine::SceneObject& fail = panel(scene, "FailPanel", "Race lost", 10);
  out.failReasonText =
      &uibuild::text(fail, "Reason", "", 30.f, Place::at({0.5f, 0.5f}, {600.f, 50.f}, {0.f, -60.f}));
  out.clock->panelReadouts.emplace_back(&uibuild::text(fail, "RaceTime", "", 32.f,
                                                       Place::at({0.5f, 0.5f}, {600.f, 50.f}, {0.f, 10.f}),
                                                       ui::HorizontalAlign::Centre, kGold));
  // Three buttons of 180 at a step of 195 leave gaps of 15 and span -285 to 285 within the box.
  uibuild::button(fail, "RestartButton", "Restart", Place::at({0.5f, 0.5f}, {180.f, 84.f}, {-195.f, 150.f}),
                  ui::BoundAction("GPC.ReStart", [&gpc] { gpc.ReStart(); }));
  replayButton(fail, Place::at({0.5f, 0.5f}, {180.f, 84.f}, {0.f, 150.f}));
  uibuild::button(fail, "HomeButton", "Home", Place::at({0.5f, 0.5f}, {180.f, 84.f}, {195.f, 150.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }));
  reward_parts::watchVideoButton(fail, "ContinueButton", "Watch a video to continue",
                                 Place::at({0.5f, 0.5f}, {560.f, 76.f}, {0.f, 30.f}), false);
  out.panels.push_back(&fail);
}

void buildPausePanel(engine::Scene& scene, GPC& gpc, RaceUi& out) {
  engine::SceneObject& pause = panel(scene, "PausePanel", "Paused", 10);
  // The column steps by 100 with buttons 84 tall, leaving gaps of 16; the last one ends at 202,
  // above the box's edge at 260.
  uibuild::button(pause, "ResumeButton", "Resume", Place::at({0.5f, 0.5f}, {300.f, 84.f}, {0.f, -40.f}),
                  ui::BoundAction("GPC.Resume", [&gpc] { gpc.Resume(); }));
  uibuild::button(pause, "RestartButton", "Restart", Place::at({0.5f, 0.5f}, {300.f, 84.f}, {0.f, 60.f}),
                  ui::BoundAction("GPC.ReStart", [&gpc] { gpc.ReStart(); }));
  uibuild::button(pause, "HomeButton", "Home", Place::at({0.5f, 0.5f}, {300.f, 84.f}, {0.f, 160.f}),
                  ui::BoundAction("GPC.Home", [&gpc] { gpc.Home(); }));
  out.panels.push_back(&pause);
}

// Does not use `panel`, because this backdrop has to be opaque to hide the scene, and order 30
// puts it over the countdown too.
void buildLoadingPanel(engine::Scene& scene, RaceUi& out) {
  engine::SceneObject& loading = uibuild::canvas(scene, "LoadingPanel", 30);
  uibuild::image(loading, "Backdrop", Place::fill(), glm::vec4(0.05f, 0.07f, 0.16f, 1.f));
  uibuild::text(loading, "Title", "Loading...", 64.f, Place::at({0.5f, 0.5f}, {700.f, 100.f}));
  loading.setActive(false);
  out.panels.push_back(&loading);
}

}  // namespace

// Callbacks capture the controllers and the engine, not `ui`, which is a local returned by value.
// The struct holds plain pointers and owns none of the objects.
RaceUi buildRaceUi(engine::Scene& scene, const GameAssets& assets, GPC& controller, NewTiltControl& pitch) {
  RaceUi ui;
  buildHud(scene, controller, pitch, ui);
  buildCounter(scene, assets, ui);
  buildWinPanel(scene, controller, ui);
  buildFailPanel(scene, controller, ui);
  buildPausePanel(scene, controller, ui);
  buildLoadingPanel(scene, ui);
  // The HUD is built first but listed last, which keeps the order win, fail, pause, loading, HUD.
  // Code that picks a panel by index depends on it.
  ui.panels.push_back(ui.hud);
  return ui;
}

}  // namespace race_scene
