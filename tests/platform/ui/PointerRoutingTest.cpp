/*
 * Checks how finger events reach buttons, hold buttons and drag surfaces. A test places controls
 * at known positions, injects pointer events into the world's input and runs frame() to have them
 * handled before it checks. Callbacks append to log_, so the log shows both what fired and in what
 * order. Where events are split over frames, the split is part of the case, and pointer ids keep
 * the fingers of simultaneous presses apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiWorld.h"

namespace {

using testing_support::UiWorld;

class PointerRoutingTest : public ::testing::Test {
 protected:
  // A button that writes its name into the log when clicked.
  ui::Button& button(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft,
                     glm::vec2 size = {100.f, 50.f}) {
    engine::SceneObject& object = world_.element(parent, name, topLeft, size);
    object.addComponent<ui::Image>();
    auto& b = object.addComponent<ui::Button>();
    // The lambda outlives this call, so it keeps its own copy of name rather than the reference.
    b.setClick({"Test." + name, [this, name] { log_.push_back(name); }});
    return b;
  }

  UiWorld world_;
  std::vector<std::string> log_;
};

TEST_F(PointerRoutingTest, OnlyTheTopmostInteractableButtonUnderTheFingerFires) {
  engine::SceneObject& low = world_.canvas("Low", 0);
  engine::SceneObject& high = world_.canvas("High", 5);
  button(high, "OnHighCanvas", {0.f, 0.f});
  button(low, "UnderHighCanvas", {0.f, 0.f});  // created later, drawn lower
  // Earlier covers x from 200 to 300 and LaterSibling from 220 to 320, so a tap at (250, 30) lies
  // in both and the later sibling wins; (205, 5) lies in Earlier alone.
  button(low, "Earlier", {200.f, 0.f});
  button(low, "LaterSibling", {220.f, 10.f});
  button(low, "Covered", {400.f, 0.f});
  world_.element(low, "Panel", {390.f, 0.f}, {200.f, 100.f}).addComponent<ui::Image>();
  button(low, "Disabled", {600.f, 0.f}).setInteractable(false);
  button(low, "Behind switched off", {800.f, 0.f}, {10.f, 10.f});
  button(low, "Switched off", {800.f, 0.f}).object().setActive(false);
  // Two buttons share one place. The upper one's Button is disabled but its object and image stay
  // active, which is why the lower one gets no click.
  button(low, "UnderDisabledComponent", {900.f, 0.f});
  button(low, "DisabledComponent", {900.f, 0.f}).setEnabled(false);

  const std::vector<std::pair<glm::vec2, std::vector<std::string>>> taps = {
      {{50.f, 25.f}, {"OnHighCanvas"}},
      {{250.f, 30.f}, {"LaterSibling"}},
      {{205.f, 5.f}, {"Earlier"}},
      {{450.f, 25.f}, {}},                      // the panel covers it
      {{650.f, 25.f}, {}},                      // not interactable, and it still stops the finger
      {{805.f, 5.f}, {"Behind switched off"}},  // an inactive object is not there at all
      {{950.f, 25.f}, {}},                      // a disabled button takes nothing; its image still covers
      {{1200.f, 600.f}, {}},                    // nothing there
  };
  for (const auto& [at, expected] : taps) {
    log_.clear();
    world_.tap(at);
    EXPECT_EQ(log_, expected) << "tap at " << at.x << "," << at.y;
  }
}

TEST_F(PointerRoutingTest, SwitchingTheCanvasComponentOffHidesItsButtons) {
  engine::SceneObject& back = world_.canvas("Back", 0);
  engine::SceneObject& front = world_.canvas("Front", 1);
  button(back, "Back", {0.f, 0.f});
  button(front, "Front", {0.f, 0.f});
  // The test switches the component while the object stays active, which is a different path from
  // setActive on the object.
  auto* frontCanvas = front.getComponent<ui::Canvas>();

  frontCanvas->setEnabled(false);
  world_.tap({10.f, 10.f});
  frontCanvas->setEnabled(true);
  world_.tap({10.f, 10.f});
  EXPECT_EQ(log_, (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(PointerRoutingTest, LabelsPressTheirButtonUnlessTheyLetPointersThrough) {
  engine::SceneObject& canvas = world_.canvas("Canvas");
  ui::Button& play = button(canvas, "Play", {0.f, 0.f}, {200.f, 100.f});
  // The label covers the whole button and lies above it. A click still has to reach Play, the
  // label's parent.
  world_.element(play.object(), "Label", {0.f, 0.f}, {200.f, 100.f}).addComponent<ui::Text>().setText("Play");
  // An overlay that shows something but must not block the button under it.
  auto& glow = world_.element(canvas, "Glow", {0.f, 0.f}, {200.f, 100.f}).addComponent<ui::Image>();
  glow.setRaycastTarget(false);

  world_.tap({100.f, 50.f});
  EXPECT_EQ(log_, std::vector<std::string>{"Play"});
  // The log still holds the first click, so one entry means that the second tap added none.
  glow.setRaycastTarget(true);
  world_.tap({100.f, 50.f});
  EXPECT_EQ(log_, std::vector<std::string>{"Play"}) << "a blocking overlay let the click through";
}

TEST_F(PointerRoutingTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  engine::SceneObject& canvas = world_.canvas("Canvas");
  ui::Button& a = button(canvas, "A", {0.f, 0.f});
  button(canvas, "B", {200.f, 0.f});
  std::vector<std::string> edges;
  a.setPress({"Test.APress", [&] { edges.push_back("press"); }});
  a.setRelease({"Test.ARelease", [&] { edges.push_back("release"); }});

  // Down on A, up on B: A is pressed and released but neither clicks.
  world_.input.injectPointerDown(0, 50.f, 25.f);
  world_.frame();
  EXPECT_TRUE(a.isPressed());
  world_.input.injectPointerMove(0, 250.f, 25.f);
  // The finger lifts over B, yet the release goes to A, where it went down.
  world_.input.injectPointerUp(0, 250.f, 25.f);
  world_.frame();
  EXPECT_FALSE(a.isPressed());
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(edges, (std::vector<std::string>{"press", "release"}));

  // Down outside, up on A: no click either.
  world_.input.injectPointerDown(0, 150.f, 25.f);
  world_.frame();
  world_.input.injectPointerUp(0, 50.f, 25.f);
  world_.frame();
  EXPECT_TRUE(log_.empty());

  // Sliding off and back before lifting still clicks; down and up sent together still press first.
  world_.input.injectPointerDown(0, 50.f, 25.f);
  world_.input.injectPointerMove(0, 500.f, 25.f);
  world_.input.injectPointerMove(0, 60.f, 25.f);
  world_.input.injectPointerUp(0, 60.f, 25.f);
  // All four events arrive before one frame. The press takes this frame and the click the next, so
  // the log is empty here and holds A after one more frame.
  world_.frame();
  EXPECT_TRUE(log_.empty()) << "the click came in the frame the finger went down";
  world_.frame();
  EXPECT_EQ(log_, std::vector<std::string>{"A"});
}

TEST_F(PointerRoutingTest, AButtonThatTurnsNonInteractableWhilePressedDoesNotClick) {
  engine::SceneObject& canvas = world_.canvas("Canvas");
  ui::Button& a = button(canvas, "A", {0.f, 0.f});
  world_.input.injectPointerDown(0, 50.f, 25.f);
  world_.frame();
  // The press was accepted in the frame before, so this shows that the state at release counts for
  // the click.
  a.setInteractable(false);
  world_.input.injectPointerUp(0, 50.f, 25.f);
  world_.frame();
  EXPECT_TRUE(log_.empty());
}

// Adds hold buttons to the routing fixture. Their press and release both go into log_, so one list
// shows the order across buttons.
class HoldButtonTest : public PointerRoutingTest {
 protected:
  ui::HoldButton& holdButton(const std::string& name, glm::vec2 topLeft) {
    engine::SceneObject& object = world_.element(canvas_, name, topLeft, {100.f, 100.f});
    object.addComponent<ui::Image>();
    auto& b = object.addComponent<ui::HoldButton>();
    b.setPress({"Test." + name + "Down", [this, name] { log_.push_back(name + " down"); }});
    b.setRelease({"Test." + name + "Up", [this, name] { log_.push_back(name + " up"); }});
    return b;
  }
  void down(input::PointerId finger, glm::vec2 at) { world_.input.injectPointerDown(finger, at.x, at.y); }
  void up(input::PointerId finger, glm::vec2 at) { world_.input.injectPointerUp(finger, at.x, at.y); }

  // Needs world_ from the base fixture, which is ready by now because base members are initialised
  // before those of a derived class.
  engine::SceneObject& canvas_ = world_.canvas("HUD");
};

TEST_F(HoldButtonTest, TwoFingersHoldTwoButtonsAtOnce) {
  ui::HoldButton& left = holdButton("Left", {0.f, 600.f});
  ui::HoldButton& boost = holdButton("Boost", {1100.f, 600.f});

  down(0, {50.f, 650.f});
  world_.frame();
  down(1, {1150.f, 650.f});
  world_.frame();
  EXPECT_TRUE(left.pressed());
  EXPECT_TRUE(boost.pressed());
  // The steering finger slides off its button: still held until it lifts.
  world_.input.injectPointerMove(0, 400.f, 300.f);
  world_.frame();
  EXPECT_TRUE(left.pressed());
  up(1, {1150.f, 650.f});
  world_.frame();
  EXPECT_TRUE(left.pressed());
  EXPECT_FALSE(boost.pressed());
  up(0, {400.f, 300.f});
  world_.frame();
  EXPECT_FALSE(left.pressed());
  EXPECT_EQ(log_, (std::vector<std::string>{"Left down", "Boost down", "Boost up", "Left up"}));
}

// The button stays pressed while one of its fingers remains: lifting finger 0 changes nothing, and
// the second press and first lift add nothing to the log.
TEST_F(HoldButtonTest, TwoFingersOnOneButtonPressOnceAndReleaseWithTheLast) {
  ui::HoldButton& gas = holdButton("Gas", {0.f, 0.f});
  down(0, {20.f, 20.f});
  world_.frame();
  down(1, {80.f, 80.f});
  world_.frame();
  up(0, {20.f, 20.f});
  world_.frame();
  EXPECT_TRUE(gas.pressed());
  up(1, {80.f, 80.f});
  world_.frame();
  EXPECT_FALSE(gas.pressed());
  EXPECT_EQ(log_, (std::vector<std::string>{"Gas down", "Gas up"}));
}

TEST_F(HoldButtonTest, AForcedStateHoldsUntilAFingerChangesItAndTheReleaseStillFires) {
  ui::HoldButton& nos = holdButton("Nos", {0.f, 0.f});
  // Forces the state without a finger: pressed() follows, held() does not, and neither callback
  // runs, as the final log shows.
  nos.setPressed(true);
  world_.frame();
  EXPECT_TRUE(nos.pressed());
  EXPECT_FALSE(nos.held());
  nos.setPressed(false);

  down(0, {50.f, 50.f});
  world_.frame();
  EXPECT_TRUE(nos.pressed());
  // Afterwards the two states differ: pressed() is false while held() is true. The frame must not
  // restore the press from the resting finger, and the later lift still runs the release callback.
  nos.setPressed(false);  // the boost ran out while the finger stays
  world_.frame();
  EXPECT_FALSE(nos.pressed());
  EXPECT_TRUE(nos.held());
  up(0, {50.f, 50.f});
  world_.frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"Nos down", "Nos up"}));
}

TEST_F(HoldButtonTest, SwitchedOffWhileHeldItForgetsTheFingerWithoutARelease) {
  ui::HoldButton& nos = holdButton("Nos", {0.f, 0.f});
  down(0, {50.f, 50.f});
  world_.frame();
  // The finger lifts while the object is off. Were it still remembered, the button would come back
  // held with no lift left to end it.
  nos.object().setActive(false);
  up(0, {50.f, 50.f});
  world_.frame();
  nos.object().setActive(true);
  world_.frame();
  EXPECT_FALSE(nos.pressed());
  EXPECT_FALSE(nos.held());
  EXPECT_EQ(log_, std::vector<std::string>{"Nos down"});
}

TEST_F(HoldButtonTest, ANonInteractableHoldButtonIgnoresFingers) {
  ui::HoldButton& brake = holdButton("Brake", {0.f, 0.f});
  brake.setInteractable(false);
  down(0, {50.f, 50.f});
  world_.frame();
  EXPECT_FALSE(brake.pressed());
  EXPECT_TRUE(log_.empty());
}

TEST_F(PointerRoutingTest, ADragReportsItsFingersMovementInReferenceUnits) {
  world_.input.setWindowSize({2560.f, 1440.f});  // twice the reference: 2 pixels per unit
  engine::SceneObject& canvas = world_.canvas("Canvas");
  auto& surface = world_.element(canvas, "Drag", {0.f, 0.f}, {1280.f, 720.f}).addComponent<ui::DragSurface>();
  surface.setBegin({"GPC.StartDrag", [&] { log_.push_back("start"); }});
  surface.setDrag({"GPC.Drag", [&] { log_.push_back("drag"); }});
  surface.setEnd({"GPC.EndDrag", [&] { log_.push_back("end"); }});

  world_.input.injectPointerDown(3, 1000.f, 700.f);
  world_.frame();
  EXPECT_TRUE(surface.dragging());
  EXPECT_EQ(surface.delta(), glm::vec2(0.f));
  world_.input.injectPointerMove(3, 1010.f, 690.f);
  // Two moves in one frame add up: from (1000, 700) to (1030, 680) is (30, -20) pixels, which at 2
  // pixels per unit is (15, -10). The drag callback runs once for both.
  world_.input.injectPointerMove(3, 1030.f, 680.f);
  // A second finger on the surface is ignored while the first drags.
  world_.input.injectPointerDown(4, 200.f, 200.f);
  world_.frame();
  EXPECT_NEAR(surface.delta().x, 15.f, 1e-3f);
  EXPECT_NEAR(surface.delta().y, -10.f, 1e-3f);
  // No move was injected, so delta returns to zero and the drag callback stays silent; the log
  // below has a single drag.
  world_.frame();
  EXPECT_EQ(surface.delta(), glm::vec2(0.f)) << "a frame without movement still reported movement";
  // Finger 4 lifts first, but the log has a single end, which belongs to finger 3, the one that
  // began the drag.
  world_.input.injectPointerUp(4, 200.f, 200.f);
  world_.input.injectPointerUp(3, 1030.f, 680.f);
  world_.frame();
  EXPECT_FALSE(surface.dragging());
  EXPECT_EQ(log_, (std::vector<std::string>{"start", "drag", "end"}));

  // Switched off under a dragging finger, it ends the drag; the lift that follows is not its.
  world_.input.injectPointerDown(3, 1000.f, 700.f);
  world_.frame();
  // Unlike a hold button, which drops its finger silently, the surface reports an end here. The
  // lift adds no second one.
  surface.object().setActive(false);
  world_.input.injectPointerUp(3, 1000.f, 700.f);
  world_.frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"start", "drag", "end", "start", "end"}));
}

TEST_F(PointerRoutingTest, AutomationFindsTheShownControlByItsBindingAndWhereItIs) {
  engine::SceneObject& canvas = world_.canvas("Canvas");
  engine::SceneObject& pause = world_.element(canvas, "Pause", {100.f, 40.f}, {80.f, 60.f});
  pause.addComponent<ui::Image>();
  pause.addComponent<ui::Button>().setClick({"GPC.Pause", [&] { log_.push_back("pause"); }});
  engine::SceneObject& level3 = world_.element(canvas, "Level3", {300.f, 40.f}, {80.f, 60.f});
  // This button is given no image, yet the tap below must reach it. The 3 is handed to the
  // callback as n.
  level3.addComponent<ui::Button>().setClick(
      {"MainMenuController.LevelSelect", 3, [&](int n) { log_.push_back("level " + std::to_string(n)); }});
  // Shares the binding GPC.Pause with the visible button; being inactive, it must be neither found
  // nor given a rectangle.
  engine::SceneObject& hidden = world_.element(canvas, "HiddenPause", {0.f, 0.f}, {10.f, 10.f});
  hidden.addComponent<ui::Button>().setClick({"GPC.Pause", [] {}});
  hidden.setActive(false);

  EXPECT_EQ(world_.ui.findBoundControl("GPC.Pause"), &pause);
  // A lookup with an argument needs that value, so 3 matches and 4 does not; without one, the name
  // suffices.
  EXPECT_EQ(world_.ui.findBoundControl("MainMenuController.LevelSelect", 3), &level3);
  EXPECT_EQ(world_.ui.findBoundControl("MainMenuController.LevelSelect"), &level3);
  EXPECT_EQ(world_.ui.findBoundControl("MainMenuController.LevelSelect", 4), nullptr);
  EXPECT_EQ(world_.ui.findBoundControl("GPC.Resume"), nullptr);
  EXPECT_EQ(world_.ui.windowRect(hidden), std::nullopt);
  const auto rect = world_.ui.windowRect(level3);
  ASSERT_TRUE(rect);
  EXPECT_EQ(*rect, (ui::Rect{{300.f, 40.f}, {80.f, 60.f}}));

  // The centre is (300 + 40, 40 + 30) = (340, 70), so the rectangle from windowRect can be tapped
  // directly.
  world_.tap(rect->centre());
  EXPECT_EQ(log_, std::vector<std::string>{"level 3"});
  nlohmann::json entry;
  level3.getComponent<ui::Button>()->describe(entry);
  EXPECT_EQ(entry,
            (nlohmann::json{{"interactable", true}, {"binding", "MainMenuController.LevelSelect"}, {"bindingArg", 3}}));
}

}  // namespace
