/*
 * Checks how Input merges fingers and the left mouse button into one list of pointers with ids,
 * positions in window pixels and per-frame edges. Events are queued by handleEvent and take effect
 * at beginFrame, so the state is read after a frame has begun. Finger positions arrive as
 * fractions of the window and are scaled by its size. A lifted pointer stays listed for the one
 * frame that reports wentUp, then leaves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "tests/platform/input/Events.h"

namespace {

using namespace testing_support;
using input::Pointer;

constexpr float kFrame = 1.f / 60.f;

class PointerTest : public ::testing::Test {
 protected:
  // Unequal sides make a mix-up of width and height show: a finger at (0.1, 0.2) lands at (100,
  // 100).
  PointerTest() { in_.setWindowSize({1000.f, 500.f}); }
  // Checks the count on each call, so a test that reads a pointer through it also proves that no
  // second one appeared. EXPECT is used because ASSERT works only in functions that return void.
  const Pointer& only() {
    EXPECT_EQ(in_.pointers().size(), 1u);
    return in_.pointers().front();
  }

  input::Input in_;
};

TEST_F(PointerTest, FingersAreTrackedApartInWindowPixels) {
  in_.handleEvent(finger(SDL_FINGERDOWN, 4, 0.1f, 0.2f));
  in_.handleEvent(finger(SDL_FINGERDOWN, 9, 0.9f, 0.8f));
  in_.beginFrame(kFrame);
  ASSERT_EQ(in_.pointers().size(), 2u);
  EXPECT_EQ(in_.pointers()[0].id, 4);
  EXPECT_EQ(in_.pointers()[1].id, 9);
  EXPECT_EQ(in_.pointer(4)->position, glm::vec2(100.f, 100.f));
  EXPECT_EQ(in_.pointer(9)->position, glm::vec2(900.f, 400.f));
  EXPECT_TRUE(in_.pointer(4)->wentDown && in_.pointer(4)->held);

  // Both motions fall in one frame and their deltas add up: x goes 900, 800, 700, which gives
  // -200, and y goes 400, 400, 300, which gives -100. downPosition keeps the place where the touch
  // began.
  in_.handleEvent(finger(SDL_FINGERMOTION, 9, 0.8f, 0.8f));
  in_.handleEvent(finger(SDL_FINGERMOTION, 9, 0.7f, 0.6f));
  in_.handleEvent(finger(SDL_FINGERUP, 4, 0.1f, 0.2f));
  in_.beginFrame(kFrame);
  const Pointer* steering = in_.pointer(9);
  ASSERT_TRUE(steering);
  EXPECT_FALSE(steering->wentDown);
  EXPECT_NEAR(steering->delta.x, -200.f, 1e-3f);
  EXPECT_NEAR(steering->delta.y, -100.f, 1e-3f);
  EXPECT_EQ(steering->downPosition, glm::vec2(900.f, 400.f));
  // Still listed although the finger is up, so that callers get one frame in which to see wentUp.
  const Pointer* lifted = in_.pointer(4);
  ASSERT_TRUE(lifted);
  EXPECT_TRUE(lifted->wentUp);
  EXPECT_FALSE(lifted->held);

  in_.beginFrame(kFrame);
  EXPECT_EQ(in_.pointer(4), nullptr) << "a lifted finger outlived the frame after it";
  EXPECT_EQ(in_.pointer(9)->delta, glm::vec2(0.f));
}

TEST_F(PointerTest, TheLeftMouseButtonIsAPointerOfItsOwn) {
  in_.handleEvent(mouseMotion(10, 10));  // hovering is no pointer
  in_.handleEvent(mouseButton(true, 20, 30, SDL_BUTTON_RIGHT));
  in_.beginFrame(kFrame);
  EXPECT_TRUE(in_.pointers().empty());

  in_.handleEvent(mouseButton(true, 20, 30));
  // The press and the motion share a frame. The delta counts from the press at (20, 30), which
  // gives (5, 10); counted from the earlier hover at (10, 10) it would be (15, 30).
  in_.handleEvent(mouseMotion(25, 40));
  in_.beginFrame(kFrame);
  EXPECT_EQ(only().id, input::kMousePointerId);
  EXPECT_EQ(only().position, glm::vec2(25.f, 40.f));
  EXPECT_EQ(only().delta, glm::vec2(5.f, 10.f));
  in_.handleEvent(mouseButton(false, 25, 40));
  in_.beginFrame(kFrame);
  EXPECT_TRUE(only().wentUp);
}

TEST_F(PointerTest, SdlsStandInEventsAreNotCountedTwice) {
  // SDL repeats a touch as the mouse and the mouse as a touch.
  in_.handleEvent(mouseButton(true, 20, 30, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  // The copies are told apart by their ids: SDL_TOUCH_MOUSEID in the mouse event,
  // SDL_MOUSE_TOUCHID in the touch.
  in_.handleEvent(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  in_.beginFrame(kFrame);
  EXPECT_TRUE(in_.pointers().empty());
}

TEST_F(PointerTest, ATouchBetweenTwoFramesIsDownInOneAndUpInTheNext) {
  in_.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  in_.handleEvent(finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  in_.handleEvent(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));  // the next touch, same finger id
  in_.beginFrame(kFrame);
  EXPECT_TRUE(only().wentDown && only().held && !only().wentUp);
  // The finger id is already down again in the queue, but this frame still reports the first touch
  // ending at its own place, (500, 250). The new touch waits one more frame.
  in_.beginFrame(kFrame);
  EXPECT_TRUE(only().wentUp);
  EXPECT_EQ(only().position, glm::vec2(500.f, 250.f));
  in_.beginFrame(kFrame);
  EXPECT_TRUE(only().wentDown);
  EXPECT_EQ(only().position, glm::vec2(100.f, 50.f));
}

TEST_F(PointerTest, StrayEventsForUnknownFingersChangeNothing) {
  in_.handleEvent(finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
  in_.handleEvent(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
  in_.beginFrame(kFrame);
  EXPECT_TRUE(in_.pointers().empty());
  // A repeated down is the same touch moving.
  in_.handleEvent(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  in_.beginFrame(kFrame);
  // From 0.5 to 0.6 of a width of 1000 is a delta of 100 pixels, with no second wentDown.
  in_.handleEvent(finger(SDL_FINGERDOWN, 3, 0.6f, 0.5f));
  in_.beginFrame(kFrame);
  EXPECT_FALSE(only().wentDown);
  EXPECT_NEAR(only().delta.x, 100.f, 1e-3f);
}

TEST_F(PointerTest, InjectedFingersTakeTheRealPathAndWindowResizesCount) {
  in_.handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1000));
  // The new size takes effect here, before a finger is injected in pixels of that size: y = 700
  // would lie outside the fixture's height of 500.
  in_.beginFrame(kFrame);
  EXPECT_EQ(in_.windowSize(), glm::vec2(2000.f, 1000.f));
  EXPECT_TRUE(in_.injectPointerDown(2, 300.f, 700.f));
  in_.beginFrame(kFrame);
  EXPECT_NEAR(only().position.x, 300.f, 1e-3f);
  EXPECT_NEAR(only().position.y, 700.f, 1e-3f);
  in_.injectPointerMove(2, 310.f, 690.f);
  in_.injectPointerUp(2, 310.f, 690.f);
  in_.beginFrame(kFrame);
  EXPECT_NEAR(only().delta.x, 10.f, 1e-3f);
  EXPECT_NEAR(only().delta.y, -10.f, 1e-3f);
  EXPECT_TRUE(only().wentUp);

  engine::LogCapture log;
  // The mouse pointer's id is reserved, so a finger may not take it: the call returns false and
  // logs the reason.
  EXPECT_FALSE(in_.injectPointerDown(input::kMousePointerId, 1.f, 1.f));
  EXPECT_TRUE(log.contains("finger ids"));
}

}  // namespace
