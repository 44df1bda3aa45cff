#pragma once
// The UI's frame work and its read-only views. Installed by the app as a
// frame listener, it routes this frame's pointers in the engine's UI-events
// stage: a pointer that goes down presses the handler it hits (see
// HitTest.h), which keeps that pointer until it lifts, wherever it travels;
// a button clicks when the same pointer lifts over it again. Every finger is
// routed on its own, so steering and a held boost work together.
//
// The render layer draws collectDrawList; automation finds controls by their
// binding and aims fingers at windowRect.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameListener.h"
#include "platform/engine/Weak.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/HitTest.h"

namespace ui {

class UiSystem : public engine::FrameListener {
 public:
  UiSystem(engine::Engine& engine, input::Input& input, const Font& font);

  void onUiEvents() override;
  void onSceneLoaded(engine::Scene& scene) override { captures_.clear(); }

  // The UI laid out for a screen of that many pixels (the drawable's size).
  DrawList collectDrawList(int screenWidth, int screenHeight) const;
  // What a pointer at this window position would hit, at the Input's window size.
  HitResult hitTest(glm::vec2 windowPoint) const;
  // Where an element is shown, in window pixels; none when it is not shown.
  std::optional<Rect> windowRect(const engine::SceneObject& object) const;
  // The topmost shown element with an active handler bound to the operation
  // (any argument when none is given); null when there is none.
  engine::SceneObject* findBoundControl(std::string_view operation, std::optional<int> argument = std::nullopt) const;

  const Font& font() const { return font_; }

 private:
  struct Capture {
    input::PointerId pointer;
    engine::Weak<PointerHandler> handler;
    float scale;  // of the handler's canvas, for movement in reference units
  };

  std::vector<CanvasLayout> layOutWindow() const { return layOutCanvases(engine_, input_.windowSize()); }
  void press(const input::Pointer& pointer);
  void move(const input::Pointer& pointer);
  void release(const input::Pointer& pointer);
  // The pointer's handler while it can still hear it.
  PointerHandler* listening(const Capture& capture) const;

  engine::Engine& engine_;
  input::Input& input_;
  const Font& font_;
  std::vector<Capture> captures_;
};

}  // namespace ui
