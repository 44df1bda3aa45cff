#pragma once
// What the player sees: a window with the GL renderer, or, headless,
// nothing at all. A headless run that asks for a screenshot
// gets a hidden offscreen GL window the first time, when SDL has one.
//
// F3 (the frame statistics) and F11 (full screen) are read from the input
// each frame, so a script's keys work as a keyboard's do.
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/engine/FrameListener.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace engine {
class Engine;
}
namespace input {
class Input;
}
namespace ui {
class UiSystem;
}

class Display : public engine::FrameListener {
 public:
  // The window's first size: this shape, as large as fits the display comfortably.
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr float kShareOfDisplay = 0.85f;

  // Windowed: opens the window and the renderer; nothing on failure, with the reason.
  static std::unique_ptr<Display> openWindow(engine::Engine& engine, const ui::UiSystem& ui, std::string& error);
  static std::unique_ptr<Display> headless(engine::Engine& engine, const ui::UiSystem& ui);
  ~Display() override;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Window events: resizes, a lost GL context. Also keeps the input's window size.
  void handleEvent(const SDL_Event& event, input::Input& input);
  // F3 and F11, from the engine's input service.
  void onUiEvents() override;
  bool statsShown() const { return statsShown_; }
  // The scene as it stands, written to a PNG; empty on success, else the reason.
  std::string screenshot(const std::string& file);
  render::Window* window() const { return window_.get(); }
  // Whether the next frames are drawn (a replay faster than shown runs some
  // undrawn, and skips what only drawing reads in those too).
  void setDrawing(bool drawing);
  // Draw calls of the last frame shown; none headless.
  long drawCalls() const { return gl_ && shown_ ? gl_->lastCounters().drawCalls : 0; }

 private:
  Display(engine::Engine& engine, const ui::UiSystem& ui);
  bool openGl(const render::WindowOptions& options, std::string& error);
  // The first window size for the display SDL puts it on.
  static glm::ivec2 fittedSize();

  engine::Engine& engine_;
  const ui::UiSystem& ui_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GlRenderer> gl_;
  std::unique_ptr<render::RenderSystem> shown_;      // draws every frame
  std::unique_ptr<render::RenderSystem> offscreen_;  // headless screenshots only
  bool statsShown_ = false;
};
