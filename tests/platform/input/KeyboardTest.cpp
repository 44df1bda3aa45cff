/*
 * Checks how Input turns key events into per-frame state: held, pressed and released. Events go in
 * through handleEvent or injectKey and wait in a queue; beginFrame applies them, so the tests
 * alternate between feeding events and starting frames. The queue is bounded, and a release that
 * follows its press within one frame is put off to the next. The last test covers the lookup from
 * key names to scancodes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "tests/platform/input/Events.h"

namespace {

using namespace testing_support;

constexpr float kFrame = 1.f / 60.f;

// The three answers for one key, compared as a whole, so that an expectation on one edge also
// catches a wrong value in the other two.
struct Edges {
  bool held, pressed, released;
  bool operator==(const Edges&) const = default;
};
Edges edges(const input::Input& in, SDL_Scancode key) {
  return {in.keyHeld(key), in.keyPressed(key), in.keyReleased(key)};
}

TEST(KeyboardTest, AKeyGoesDownIsHeldAndGoesUpOnceEach) {
  input::Input in;
  in.handleEvent(keyEvent(SDL_SCANCODE_W, true));
  EXPECT_EQ(edges(in, SDL_SCANCODE_W), (Edges{false, false, false})) << "an event showed before its frame began";
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_W), (Edges{true, true, false}));
  in.handleEvent(keyEvent(SDL_SCANCODE_W, true, /*repeat=*/true));
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_W), (Edges{true, false, false})) << "key repeat counted as a press";
  in.handleEvent(keyEvent(SDL_SCANCODE_W, false));
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_W), (Edges{false, false, true}));
  // A frame without events: the release must last exactly one frame.
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_W), (Edges{false, false, false}));
}

// The queue is down, up, R down, down. Frame one applies the first down and stops at the release,
// since applying both would hide the tap from code that polls once a frame. Frame two applies the
// release and R, and the second down waits for frame three, so that the release shows too.
TEST(KeyboardTest, ATapBetweenTwoFramesIsHeldForOneFrameAndLaterEventsKeepTheirOrder) {
  input::Input in;
  in.handleEvent(keyEvent(SDL_SCANCODE_LSHIFT, true));
  in.handleEvent(keyEvent(SDL_SCANCODE_LSHIFT, false));
  in.handleEvent(keyEvent(SDL_SCANCODE_R, true));  // after the tap: it waits with the release
  in.handleEvent(keyEvent(SDL_SCANCODE_LSHIFT, true));
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_LSHIFT), (Edges{true, true, false}));
  EXPECT_FALSE(in.keyHeld(SDL_SCANCODE_R));
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_LSHIFT), (Edges{false, false, true}));
  EXPECT_TRUE(in.keyPressed(SDL_SCANCODE_R));
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_LSHIFT), (Edges{true, true, false}));
}

TEST(KeyboardTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    // A new Input per key, so that the first key still being held cannot affect the second.
    input::Input in;
    in.injectKey(key, true);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.backPressed()) << key;
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.backPressed()) << "held is no new press: " << key;
  }
  input::Input in;
  in.injectKey(SDL_SCANCODE_BACKSPACE, true);
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.backPressed());
}

TEST(KeyboardTest, LosingFocusReleasesHeldKeys) {
  input::Input in;
  in.handleEvent(keyEvent(SDL_SCANCODE_UP, true));
  in.beginFrame(kFrame);
  // No key-up event is sent: the focus loss alone has to end the hold, or the key would stay down
  // after the window lost its input.
  in.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  in.beginFrame(kFrame);
  EXPECT_EQ(edges(in, SDL_SCANCODE_UP), (Edges{false, false, true}));
}

TEST(KeyboardTest, OutOfRangeScancodesAreIgnored) {
  input::Input in;
  // Scancodes index up to SDL_NUM_SCANCODES, so this one lies past the end. The valid key after it
  // shows that the bad event does not block the queue.
  in.handleEvent(keyEvent(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5), true));
  in.handleEvent(keyEvent(SDL_SCANCODE_A, true));
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.keyHeld(SDL_SCANCODE_A));
  EXPECT_FALSE(in.keyHeld(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5)));
}

TEST(KeyboardTest, AFloodOfEventsIsCappedWithOneWarning) {
  engine::LogCapture log;
  input::Input in;
  // Motion events count towards the cap even though nothing is pressed. With ten motions and one
  // key over the cap, eleven events are dropped, yet one line is logged.
  for (size_t i = 0; i < input::Input::kMaxQueuedEvents + 10; ++i) in.handleEvent(mouseMotion(1, 1));
  in.handleEvent(keyEvent(SDL_SCANCODE_A, true));
  EXPECT_EQ(log.lines().size(), 1u);
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.keyHeld(SDL_SCANCODE_A)) << "an event past the cap was kept";
  in.handleEvent(keyEvent(SDL_SCANCODE_B, true));
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.keyHeld(SDL_SCANCODE_B)) << "the queue never recovered";
}

TEST(KeyNamesTest, ScriptsNameKeysAsSdlDoes) {
  EXPECT_EQ(input::scancodeFromName("Left Shift"), SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(input::scancodeFromName("space"), SDL_SCANCODE_SPACE);
  EXPECT_EQ(input::scancodeFromName("F11"), SDL_SCANCODE_F11);
  EXPECT_EQ(input::scancodeFromName("AC Back"), SDL_SCANCODE_AC_BACK);
  EXPECT_EQ(input::scancodeFromName("NoSuchKey"), std::nullopt);
  EXPECT_EQ(input::scancodeFromName(""), std::nullopt);
  // The view is three characters long with a NUL in the middle. Read as a C string it would end
  // after "W" and wrongly match that key.
  EXPECT_EQ(input::scancodeFromName(std::string_view("W\0X", 3)), std::nullopt);
}

}  // namespace
