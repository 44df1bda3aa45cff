#pragma once
// The player's input: keyboard, mouse and touch pointers, game controllers and
// tilt, with a driving view that reads them as one.
//
// Feeding: the app hands every SDL event to handleEvent, whenever it pumps
// them; the events wait in a queue until beginFrame, which the engine's input
// stage calls (see InputStage), so everything a frame sees arrives at one
// moment and stays put for the whole frame. A key, button or pointer changes
// at most once per frame (see ButtonEdges): an event that would be its second
// change this frame, and every event after it, waits for the next frame.
// Injected keys and fingers are built as SDL events and take the same path.
#include <SDL.h>

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Weak.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerSet.h"
#include "platform/input/Tilt.h"

namespace input {

class Input : public engine::Lifetime {
 public:
  // Beyond this many unread events new ones are dropped (with one warning):
  // a stalled frame must not grow the queue without bound.
  static constexpr size_t kMaxQueuedEvents = 4096;
  // The joystick SDL makes of an Android device's accelerometer.
  static constexpr const char* kAccelerometerName = "Android Accelerometer";
  // Stand-ins for tilting on a keyboard.
  static constexpr SDL_Scancode kTiltLeftKey = SDL_SCANCODE_Q;
  static constexpr SDL_Scancode kTiltRightKey = SDL_SCANCODE_E;

  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Window size in the units of pointer positions (SDL_GetWindowSize). Touch
  // events arrive normalised and are scaled by it. Headless runs keep the
  // default, the UI's reference size.
  glm::vec2 windowSize() const { return windowSize_; }
  void setWindowSize(glm::vec2 size) { windowSize_ = size; }

  // Queues an event for the next beginFrame; events input does not use are dropped.
  void handleEvent(const SDL_Event& event);
  // Starts a frame: clears the last frame's edges and movement, applies the
  // queued events, smooths tilt over the real frame time.
  void beginFrame(float realDeltaSeconds);

  bool keyHeld(SDL_Scancode key) const { return keyboard_.held(key); }
  bool keyPressed(SDL_Scancode key) const { return keyboard_.pressed(key); }    // went down this frame
  bool keyReleased(SDL_Scancode key) const { return keyboard_.released(key); }  // went up this frame
  // Escape or Android's back key went down this frame.
  bool backPressed() const;

  // Pointers of this frame in the order they went down, several at once.
  const std::vector<Pointer>& pointers() const { return pointers_.all(); }
  const Pointer* pointer(PointerId id) const { return pointers_.find(id); }

  size_t gamepadCount() const { return pads_.size(); }

  // -1..1, smoothed; from the accelerometer when there is one, else the keys.
  float tilt() const { return tilt_.value(); }
  bool hasAccelerometer() const { return tilt_.hasReading(); }
  void centreTilt() { tilt_.centre(); }
  float tiltSensitivity() const { return tilt_.sensitivity(); }
  void setTiltSensitivity(float sensitivity) { tilt_.setSensitivity(sensitivity); }

  // A full-screen video over the game takes the keys and pads, as another app
  // would: while covered, what is held is let go (as when the window loses
  // focus) and key and pad events are dropped. Fingers still go to the UI,
  // where the cover is the topmost canvas.
  void setCovered(bool covered);
  bool covered() const { return covered_; }

  // Keyboard and game controllers as one set of driving controls (see DrivingMapping.h).
  DrivingInput driving() const { return driving_; }

  // For automation and tests, through the same path as real devices. Pointer
  // positions are window pixels; injected ids are finger ids, 0 and up (false,
  // with a warning, for a negative id, which would be taken for the mouse).
  void injectKey(SDL_Scancode key, bool down);
  bool injectPointerDown(PointerId id, float x, float y) { return injectFinger(SDL_FINGERDOWN, id, x, y); }
  bool injectPointerMove(PointerId id, float x, float y) { return injectFinger(SDL_FINGERMOTION, id, x, y); }
  bool injectPointerUp(PointerId id, float x, float y) { return injectFinger(SDL_FINGERUP, id, x, y); }

 private:
  struct CloseJoystick {
    void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
  };

  static bool isUsed(const SDL_Event& event);
  // False when the event must wait for the next frame.
  bool apply(const SDL_Event& event);
  bool applyWindowEvent(const SDL_WindowEvent& event);
  void openGamepad(int deviceIndex);
  void openAccelerometerIfItIs(int deviceIndex);
  // The pad an event names; events built by hand name pads that were never opened.
  Gamepad& pad(SDL_JoystickID id) { return pads_.try_emplace(id).first->second; }
  glm::vec2 fingerPosition(const SDL_TouchFingerEvent& finger) const;
  bool injectFinger(SDL_EventType type, PointerId id, float x, float y);

  glm::vec2 windowSize_{1280.f, 720.f};
  std::deque<SDL_Event> queue_;
  bool overflowReported_ = false;
  bool covered_ = false;

  Keyboard keyboard_;
  PointerSet pointers_;
  std::map<SDL_JoystickID, Gamepad> pads_;
  std::unique_ptr<SDL_Joystick, CloseJoystick> accelerometer_;
  SDL_JoystickID accelerometerId_ = -1;
  Tilt tilt_;
  DrivingInput driving_;
};

}  // namespace input
