#pragma once
// A loaded scene with the app's input (lent as a service), its input stage
// and the UI system installed, as the app wires them, stepped one frame at a time. Elements are placed by
// their top-left corner and size in reference units on a 1280x720 window, so
// reference units are window pixels unless a test resizes the window.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputStage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"

namespace testing_support {

class UiWorld {
 public:
  UiWorld();
  ~UiWorld();

  // DejaVu Sans, loaded once for the whole test program.
  static const ui::Font& font();

  engine::SceneObject& canvas(const std::string& name, int sortOrder = 0);
  // A child of `parent` at `topLeft` with `size`, relative to the parent's rectangle.
  engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft, glm::vec2 size);

  void frame();
  // One finger down in this frame, up in the next.
  void tap(glm::vec2 at, input::PointerId finger = 0);

  engine::ManualClock clock;
  engine::Engine engine{clock};
  input::Input input;
  input::InputStage inputStage{engine, input};
  ui::UiSystem ui{engine, input, font()};
};

}  // namespace testing_support
