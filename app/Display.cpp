#include "app/Display.h"

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "state/Settings.h"

bool Display::openGl(const render::WindowOptions& options, std::string& error) {
  window_ = render::Window::open(options, error);
  if (!window_) return false;
  gl_ = render::GlRenderer::create(*window_, error);
  if (!gl_) {
    window_.reset();
    return false;
  }
  gl_->setRenderScale(engine_.service<Settings>().renderScale);
  return true;
}

std::unique_ptr<Display> Display::openWindow(engine::Engine& engine, const ui::UiSystem& ui, std::string& error) {
  std::unique_ptr<Display> display(new Display(engine, ui));
  const Settings& settings = engine.service<Settings>();
  if (!display->openGl({"Gravadrome", 1280, 720, settings.fullscreen, settings.vsync}, error)) return nullptr;
  display->shown_ = std::make_unique<render::RenderSystem>(engine, *display->gl_);
  display->shown_->setUi(&ui);
  engine.addFrameListener(*display->shown_);
  return display;
}

// Nothing is drawn headless, so nothing is gathered for drawing either: a
// headless race runs as fast as its simulation.
std::unique_ptr<Display> Display::headless(engine::Engine& engine, const ui::UiSystem& ui) {
  return std::unique_ptr<Display>(new Display(engine, ui));
}

Display::~Display() {
  if (shown_) engine_.removeFrameListener(*shown_);
}

void Display::handleEvent(const SDL_Event& event, input::Input& input) {
  if (!window_) return;
  window_->handleEvent(event);
  if (shown_) shown_->handleEvent(event);
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    input.setWindowSize({static_cast<float>(w), static_cast<float>(h)});
  }
}

std::string Display::screenshot(const std::string& file) {
  if (gl_ && !offscreen_) return shown_->takeScreenshot(file);
  if (!offscreen_) {
    // Headless: a hidden window on SDL's offscreen driver, made on first use.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (!openGl({"Gravadrome", 1280, 720, false, false}, error))
      return "no offscreen renderer for screenshots: " + error;
    offscreen_ = std::make_unique<render::RenderSystem>(engine_, *gl_);
    offscreen_->setUi(&ui_);
  }
  return offscreen_->takeScreenshot(file);
}
