/*
 * Queues SDL events as they arrive and plays them into the keyboard, pointers, pads and tilt when
 * a frame begins. beginFrame clears the old edges, applies events from the front until one returns
 * false, then derives tilt and the driving view from the settled state. The refused event stays at
 * the front, so it and those behind it are tried again next frame in their original order.
 * Injected input goes through handleEvent, and covering the game queues a made-up focus loss, so
 * both take their turn in the same queue.
 */
#include "platform/input/Input.h"

#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/input/DrivingMapping.h"

namespace input {
namespace {

// The touch device injected fingers claim to come from.
constexpr SDL_TouchID kInjectedTouchDevice = 1;

}  // namespace

// Keep this list in step with the cases in apply: handleEvent drops a type that is missing here.
// Only two window events pass, which is why applyWindowEvent can treat whatever is not a size
// change as lost focus.
bool Input::isUsed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYAXISMOTION:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
      return false;
  }
}

void Input::handleEvent(const SDL_Event& event) {
  if (!isUsed(event)) return;
  if (queue_.size() >= kMaxQueuedEvents) {
    if (!overflowReported_) engine::Log::warning("input: too many unread events, dropping new ones");
    overflowReported_ = true;
    return;
  }
  queue_.push_back(event);
}

void Input::beginFrame(float realDeltaSeconds) {
  // Clearing comes before applying: while last frame's edge still stands, a button refuses its
  // next change, and the event waiting for it would block the queue for good.
  keyboard_.clearEdges();
  for (auto& [id, pad] : pads_) pad.clearEdges();
  pointers_.beginFrame();

  // Counts the events that went through and stops at the first refusal. A queued down, up, down of
  // one key takes three frames, one change in each.
  size_t applied = 0;
  while (applied < queue_.size() && apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
  if (queue_.empty()) overflowReported_ = false;

  const float keyTilt = (keyboard_.held(kTiltRightKey) ? 1.f : 0.f) - (keyboard_.held(kTiltLeftKey) ? 1.f : 0.f);
  tilt_.update(keyTilt, realDeltaSeconds);
  // The old driving_.boostHeld is read before the assignment replaces it, which gives readDriving
  // the previous frame's state to compare with.
  driving_ = readDriving(keyboard_, pads_, driving_.boostHeld);
}

bool Input::apply(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Ignored events return true so that they leave the queue.
      if (event.key.repeat || covered_) return true;
      return keyboard_.apply(event.key.keysym.scancode, event.type == SDL_KEYDOWN);

    // SDL doubles touches as mouse events and the mouse as touches: keep the originals only.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      const glm::vec2 at(event.button.x, event.button.y);
      return event.type == SDL_MOUSEBUTTONDOWN ? pointers_.down(kMousePointerId, at)
                                               : pointers_.up(kMousePointerId, at);
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      return pointers_.move(kMousePointerId, glm::vec2(event.motion.x, event.motion.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return true;
      const glm::vec2 at = fingerPosition(f);
      if (event.type == SDL_FINGERDOWN) return pointers_.down(f.fingerId, at);
      if (event.type == SDL_FINGERUP) return pointers_.up(f.fingerId, at);
      return pointers_.move(f.fingerId, at);
    }

    case SDL_CONTROLLERDEVICEADDED:
      // An added event carries a device index, while the later controller events carry an instance
      // id, so openGamepad looks up the id to use as the map key.
      openGamepad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Destroying the Gamepad also closes its controller, through the handle it owns.
      pads_.erase(event.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (covered_) return true;
      pad(event.caxis.which).setAxis(event.caxis.axis, event.caxis.value);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (covered_) return true;
      return pad(event.cbutton.which).applyButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);

    case SDL_JOYDEVICEADDED:
      openAccelerometerIfItIs(event.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED:
      if (accelerometer_ && event.jdevice.which == accelerometerId_) {
        accelerometer_.reset();
        tilt_.clearReading();
      }
      return true;
    case SDL_JOYAXISMOTION:
      // Axis 0 is gravity across the screen, already turned with the display.
      if (accelerometer_ && event.jaxis.which == accelerometerId_ && event.jaxis.axis == 0)
        tilt_.setReading(event.jaxis.value / 32767.f);
      return true;

    case SDL_WINDOWEVENT:
      return applyWindowEvent(event.window);
    default:
      return true;
  }
}

bool Input::applyWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    windowSize_ = glm::vec2(event.data1, event.data2);
    return true;
  }
  // Releases that happen while another window has focus never reach us.
  bool done = keyboard_.releaseAll();
  // releaseAll stands before && so that each pad is tried even after another has refused. When the
  // event is retried next frame, devices that already let go have nothing left to change.
  for (auto& [id, p] : pads_) done = p.releaseAll() && done;
  return done;
}

void Input::setCovered(bool covered) {
  // Queued, so what was held lets go in order with the events before it.
  if (covered && !covered_) {
    // Pushed directly, past handleEvent's size limit, so a full queue cannot swallow the release.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    queue_.push_back(lost);
  }
  covered_ = covered;
}

void Input::openGamepad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    engine::Log::warning(std::string("input: cannot open game controller: ") + SDL_GetError());
    return;
  }
  // The instance id stays the same while the controller is connected, and it is what later events
  // name.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Opening an open controller only counts another reference: give it back.
  if (pads_.count(id))
    SDL_GameControllerClose(controller);
  else
    pads_.try_emplace(id, controller);
}

void Input::openAccelerometerIfItIs(int deviceIndex) {
  const char* name = SDL_JoystickNameForIndex(deviceIndex);
  // An accelerometer that is already open is kept, so being told of it twice opens nothing more.
  if (!name || std::strcmp(name, kAccelerometerName) != 0 || accelerometer_) return;
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) {
    engine::Log::warning(std::string("input: cannot open the accelerometer: ") + SDL_GetError());
    return;
  }
  accelerometer_.reset(joystick);
  accelerometerId_ = SDL_JoystickInstanceID(joystick);
}

// Uses the window size at the moment the event is applied, so a size change queued ahead of a
// touch already counts: x of 0.5 is 640 in a window 1280 wide and 960 in one of 1920.
glm::vec2 Input::fingerPosition(const SDL_TouchFingerEvent& finger) const {
  return glm::vec2(finger.x, finger.y) * windowSize_;
}

bool Input::backPressed() const {
  return keyboard_.pressed(SDL_SCANCODE_ESCAPE) || keyboard_.pressed(SDL_SCANCODE_AC_BACK);
}

void Input::injectKey(SDL_Scancode key, bool down) {
  // Zeroing leaves key.repeat at 0; otherwise apply would discard the event as an auto-repeat.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  handleEvent(event);
}

bool Input::injectFinger(SDL_EventType type, PointerId id, float x, float y) {
  if (id < 0) {
    engine::Log::warning("input: injected pointer ids are finger ids, 0 and up; got " + std::to_string(id));
    return false;
  }
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = kInjectedTouchDevice;
  event.tfinger.fingerId = id;
  // Undoes in advance the scaling in fingerPosition: 320 in a window 1280 wide is stored as 0.25
  // and comes back as 320. A window without width or height yields 0 instead of a division by
  // zero.
  event.tfinger.x = windowSize_.x > 0.f ? x / windowSize_.x : 0.f;
  event.tfinger.y = windowSize_.y > 0.f ? y / windowSize_.y : 0.f;
  event.tfinger.pressure = 1.f;
  handleEvent(event);
  // True says only that the id was accepted; a full queue may still have dropped the event.
  return true;
}

}  // namespace input
