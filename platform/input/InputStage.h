#pragma once
// The engine's input stage for the app's Input: each frame starts the Input's
// frame with the real frame time the engine measured (tilt smooths on real
// time, so a paused race still steers smoothly).
#include "platform/engine/Engine.h"
#include "platform/engine/FrameListener.h"
#include "platform/input/Input.h"

namespace input {

class InputStage : public engine::FrameListener {
 public:
  InputStage(engine::Engine& engine, Input& input) : engine_(engine), input_(input) {}
  void onInput() override { input_.beginFrame(engine_.time().unscaledDeltaTime()); }

 private:
  engine::Engine& engine_;
  Input& input_;
};

}  // namespace input
