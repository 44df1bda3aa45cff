/*
 * Builds the touch driving controls on the HUD object and joins them to the components that read
 * them. The components go on the HUD first, so that the wheel, the tilt button and the tool
 * buttons made after them can bind their actions to them by reference. The pedals and steering
 * pads travel the other way, handed to the driving controls as pointers. Last, the scheme layout
 * gets the parts of the steering schemes, some of which share a spot on the screen.
 */
#include "scenes/race_scene/DrivingControlsUi.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DrivingButtons.h"
#include "race/AutoAccelerate.h"
#include "race/SchemeLayout.h"
#include "race/SteeringWheel.h"
#include "race/TiltSteering.h"
#include "scenes/UiBuilder.h"
#include "scenes/race_scene/HudPads.h"

namespace race_scene {
namespace {

using uibuild::Place;
using Spot = race::SchemeLayout::Spot;

constexpr glm::vec4 kWheelInner{0.f, 0.f, 0.f, 0.22f};
constexpr glm::vec4 kWheelSpoke{1.f, 1.f, 1.f, 0.55f};
constexpr glm::vec4 kWheelTop{1.f, 0.62f, 0.12f, 0.95f};

// Anchors are fractions of the parent with y running down, so a spot at the bottom takes a
// negative y offset to rise into the screen.
constexpr glm::vec2 kBottomLeft{0.f, 1.f};
constexpr glm::vec2 kBottomRight{1.f, 1.f};
constexpr glm::vec2 kTopLeft{0.f, 0.f};
// The two steering spots are 170 apart and their pads 150 wide, which leaves a gap of 20. The tilt
// centre button and the brake's second place reuse these spots, so moving one moves them too.
const Spot kLeftSpot{kBottomLeft, {110.f, -110.f}};
const Spot kRightSpot{kBottomLeft, {280.f, -110.f}};
const Spot kBrakeSpot{kBottomRight, {-480.f, -100.f}};
constexpr glm::vec2 kSteerPadSize{150.f};
constexpr float kWheelSize = 230.f;
constexpr float kWheelInnerSize = 150.f;
constexpr float kHubSize = 54.f;
// The scheme button's label fits its longest scheme name.
constexpr float kTopLabelSize = 22.f;

Place at(const Spot& spot, glm::vec2 size) { return Place::at(spot.anchor, size, spot.position); }

// A round mark on the wheel that the wheel's component turns with it.
void wheelMark(engine::SceneObject& wheel, race::SteeringWheel& turning, const std::string& name, float size,
               const glm::vec4& colour, float radius, float degrees) {
  // Half the size as corner radius turns the square image into a disc.
  ui::Image& mark = uibuild::image(wheel, name, Place::at({0.5f, 0.5f}, glm::vec2(size)), colour, size / 2.f);
  // Touches must pass through the mark to the wheel, whose drag surface does the turning.
  mark.setRaycastTarget(false);
  turning.addMark(*mark.object().getComponent<ui::RectTransform>(), radius, degrees);
}

// A rim, three spokes and a bright mark at the top, so the turn shows.
engine::SceneObject& steeringWheel(engine::SceneObject& hud, vehicle::DrivingButtons& controls) {
  ui::Image& rim = uibuild::image(hud, "SteeringWheel", Place::at(kBottomLeft, glm::vec2(kWheelSize), {200.f, -125.f}),
                                  kPadColour, kWheelSize / 2.f);
  engine::SceneObject& wheel = rim.object();
  wheel.addComponent<ui::CanvasGroup>();
  ui::Image& inner = uibuild::image(wheel, "Inner", Place::at({0.5f, 0.5f}, glm::vec2(kWheelInnerSize)), kWheelInner,
                                    kWheelInnerSize / 2.f);
  inner.setRaycastTarget(false);
  auto& turning = wheel.addComponent<race::SteeringWheel>();
  turning.setControls(&controls);
  auto& finger = wheel.addComponent<ui::DragSurface>();
  finger.setDrag(ui::BoundAction("SteeringWheel.Turn", [&turning] { turning.Turn(); }));
  finger.setEnd(ui::BoundAction("SteeringWheel.Release", [&turning] { turning.Release(); }));

  uibuild::image(wheel, "Hub", Place::at({0.5f, 0.5f}, glm::vec2(kHubSize)), kWheelSpoke, kHubSize / 2.f)
      .setRaycastTarget(false);
  // Three dots a spoke, set 16 apart at a size of 16, touch to make a bar from radius 32 to 80. No
  // spoke goes at 0 degrees, where the top mark sits.
  for (const float spoke : {90.f, 180.f, 270.f})
    for (const float radius : {40.f, 56.f, 72.f}) wheelMark(wheel, turning, "Spoke", 16.f, kWheelSpoke, radius, spoke);
  // A radius of 95 with a size of 30 covers 80 to 110, which keeps the mark on the ring between
  // the inner disc's edge at 75 and the rim's at 115.
  wheelMark(wheel, turning, "Top", 30.f, kWheelTop, 95.f, 0.f);
  return wheel;
}

}  // namespace

vehicle::DrivingButtons& buildDrivingControls(engine::SceneObject& hud, ui::HoldButton& nitro) {
  // Ahead of the driving controls, so they read this frame's throttle.
  auto& autoThrottle = hud.addComponent<AutoAccelerate>();
  auto& controls = hud.addComponent<vehicle::DrivingButtons>();
  auto& tilt = hud.addComponent<TiltSteering>();
  auto& layout = hud.addComponent<race::SchemeLayout>();

  using ui::icons::Direction;
  ui::HoldButton& left = holdPad(hud, "LeftButton", ui::icons::triangle(Direction::Left), at(kLeftSpot, kSteerPadSize));
  ui::HoldButton& right =
      holdPad(hud, "RightButton", ui::icons::triangle(Direction::Right), at(kRightSpot, kSteerPadSize));
  ui::HoldButton& brake = holdPad(hud, "BrakeButton", "BRAKE", at(kBrakeSpot, glm::vec2(130.f)));
  ui::HoldButton& throttle =
      holdPad(hud, "ThrottleButton", "GO", Place::at(kBottomRight, {170.f, 210.f}, {-120.f, -140.f}));
  controls.setThrottleButton(&throttle);
  controls.setBrakeButton(&brake);
  controls.setLeftButton(&left);
  controls.setRightButton(&right);
  controls.setNitroButton(&nitro);
  autoThrottle.setThrottleButton(&throttle);
  autoThrottle.setControls(&controls);

  // Stands on the right steering pad's exact spot, so the two must not be shown together. Release
  // has nothing to do, hence the empty action.
  ui::Button& centre = pressPad(hud, "CentreTiltButton", "CENTRE\nTILT", at(kRightSpot, kSteerPadSize),
                                ui::BoundAction("TiltSteering.Centre", [&tilt] { tilt.Centre(); }), {});
  engine::SceneObject& wheel = steeringWheel(hud, controls);

  // In the tool row under the lives, after the gaps and reset buttons.
  ui::Button& scheme =
      uibuild::button(hud, "SchemeButton", "", Place::at(kTopLeft, {200.f, 56.f}, {366.f, 128.f}),
                      ui::BoundAction("DrivingButtons.changeScheme", [&controls] { controls.changeScheme(); }));
  // Relies on the builder making the label's text the button's first child.
  ui::Text& schemeLabel = *scheme.object().child(0)->getComponent<ui::Text>();
  schemeLabel.setFontSize(kTopLabelSize);
  uibuild::button(hud, "CameraButton", "Camera", Place::at(kTopLeft, {120.f, 56.f}, {538.f, 128.f}),
                  ui::BoundAction("DrivingButtons.changeCamera", [&controls] { controls.changeCamera(); }));

  layout.left.reset(&left.object());
  layout.right.reset(&right.object());
  layout.wheel.reset(&wheel);
  layout.tiltCentre.reset(&centre.object());
  // The brake goes in as its rect, with two spots to stand on: its own at the bottom right and the
  // left steering pad's.
  layout.brake.reset(brake.object().getComponent<ui::RectTransform>());
  layout.brakeOwnSpot = kBrakeSpot;
  layout.brakeTiltSpot = kLeftSpot;
  layout.schemeLabel.reset(&schemeLabel);
  return controls;
}

}  // namespace race_scene
