#pragma once
// One game controller in SDL's standard layout, as its events describe it.
// The state comes from events rather than from polling the device, so tests
// can drive it with events they build by hand.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/input/ButtonEdges.h"

namespace input {

class Gamepad {
 public:
  // The handle may be null: events built by hand have no device behind them.
  explicit Gamepad(SDL_GameController* handle = nullptr) : handle_(handle) {}

  // Sticks read -1..1, triggers 0..1; unknown axes read 0.
  float axis(SDL_GameControllerAxis axis) const;
  const ButtonEdges& button(SDL_GameControllerButton button) const;

  // Unknown axes and buttons (a newer SDL, a broken device) are ignored.
  void setAxis(int axis, int16_t value);
  // False when the change must wait for the next frame (see ButtonEdges).
  bool applyButton(int button, bool down);
  // Everything lets go: the window lost focus and will hear no releases.
  bool releaseAll();
  void clearEdges();

 private:
  struct CloseController {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };

  std::unique_ptr<SDL_GameController, CloseController> handle_;
  std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
  std::array<ButtonEdges, SDL_CONTROLLER_BUTTON_MAX> buttons_{};
};

}  // namespace input
