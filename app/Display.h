#pragma once
// What the player sees: a window with the GL renderer, or, headless,
// nothing at all. A headless run that asks for a screenshot
// gets a hidden offscreen GL window the first time, when SDL has one.
#include <memory>
#include <string>

#include <SDL.h>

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

class Display {
 public:
  // Windowed: opens the window and the renderer; nothing on failure, with the reason.
  static std::unique_ptr<Display> openWindow(engine::Engine& engine, const ui::UiSystem& ui, std::string& error);
  static std::unique_ptr<Display> headless(engine::Engine& engine, const ui::UiSystem& ui);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Window events: F11, F3, resizes, a lost GL context. Also keeps the input's window size.
  void handleEvent(const SDL_Event& event, input::Input& input);
  // The scene as it stands, written to a PNG; empty on success, else the reason.
  std::string screenshot(const std::string& file);
  render::Window* window() const { return window_.get(); }
  // Draw calls of the last frame shown; none headless.
  long drawCalls() const { return gl_ && shown_ ? gl_->lastCounters().drawCalls : 0; }

 private:
  Display(engine::Engine& engine, const ui::UiSystem& ui) : engine_(engine), ui_(ui) {}
  bool openGl(const render::WindowOptions& options, std::string& error);

  engine::Engine& engine_;
  const ui::UiSystem& ui_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GlRenderer> gl_;
  std::unique_ptr<render::RenderSystem> shown_;      // draws every frame
  std::unique_ptr<render::RenderSystem> offscreen_;  // headless screenshots only
};
