/*
 * Owns the window, the GL renderer and the render system that draws with them. A windowed run has
 * a visible system that listens to the engine's frames, while a headless one makes its own window
 * and system at the first screenshot. Both ways pass through openGl, which takes render scale and
 * antialiasing from the engine's settings. The display is a frame listener too, so F3 and F11 act
 * within an engine frame.
 */
#include "app/Display.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "state/Settings.h"

Display::Display(engine::Engine& engine, const ui::UiSystem& ui) : engine_(engine), ui_(ui) {
  engine_.addFrameListener(*this);
}

glm::ivec2 Display::fittedSize() {
  const glm::vec2 wanted(kWidth, kHeight);
  SDL_Rect usable{};
  // SDL counts these starts and stops, so the pair leaves video running for a caller that had
  // already started it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return wanted;
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!known) return wanted;
  // The tighter side decides, which keeps the shape: a usable 1920 x 1040 gives min(1.5, 1.444) *
  // 0.85 = 1.228, so 1572 x 884.
  const float scale = kShareOfDisplay * std::min(usable.w / wanted.x, usable.h / wanted.y);
  return glm::ivec2(glm::round(wanted * scale));
}

bool Display::openGl(const render::WindowOptions& options, std::string& error) {
  window_ = render::Window::open(options, error);
  if (!window_) return false;
  gl_ = render::GlRenderer::create(*window_, error);
  if (!gl_) {
    // Drops the window too, so window_ and gl_ are set together or not at all.
    window_.reset();
    return false;
  }
  const Settings& settings = engine_.service<Settings>();
  gl_->setRenderScale(settings.renderScale);
  // A GPU smooths edges for little; a renderer on the CPU pays for every sample.
  gl_->setMultisamples(gl_->softwareRendering() ? 0 : settings.antialiasing);
  return true;
}

std::unique_ptr<Display> Display::openWindow(engine::Engine& engine, const ui::UiSystem& ui, std::string& error) {
  std::unique_ptr<Display> display(new Display(engine, ui));
  const Settings& settings = engine.service<Settings>();
  const glm::ivec2 size = fittedSize();
  if (!display->openGl({"Gravadrome", size.x, size.y, settings.fullscreen, settings.vsync}, error)) return nullptr;
  display->gl_->prepareGlyphs(ui.font().atlas());
  display->shown_ = std::make_unique<render::RenderSystem>(engine, *display->gl_);
  display->shown_->setUi(&ui);
  engine.addFrameListener(*display->shown_);
  return display;
}

// Nothing is drawn headless, so nothing is gathered or prepared for drawing
// either: a headless race runs as fast as its simulation.
std::unique_ptr<Display> Display::headless(engine::Engine& engine, const ui::UiSystem& ui) {
  engine.setFramesDrawn(false);
  return std::unique_ptr<Display>(new Display(engine, ui));
}

Display::~Display() {
  // Null when headless or when the window failed to open; then only the display itself was added
  // as a listener.
  if (shown_) engine_.removeFrameListener(*shown_);
  engine_.removeFrameListener(*this);
}

void Display::onUiEvents() {
  const input::Input& input = engine_.service<input::Input>();
  if (input.keyPressed(SDL_SCANCODE_F3)) {
    statsShown_ = !statsShown_;
    for (render::RenderSystem* system : {shown_.get(), offscreen_.get()})
      if (system) system->setStatsVisible(statsShown_);
  }
  // Only a window the player sees goes full screen.
  if (input.driving().fullscreenPressed && window_ && shown_) window_->toggleFullscreen();
}

void Display::handleEvent(const SDL_Event& event, input::Input& input) {
  if (!window_) return;
  window_->handleEvent(event);
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    input.setWindowSize({static_cast<float>(w), static_cast<float>(h)});
  }
}

void Display::setDrawing(bool drawing) {
  // Headless, the engine keeps the undrawn state headless() gave it, whatever GameRun::frame asks
  // for.
  if (!shown_) return;
  shown_->setDrawing(drawing);
  engine_.setFramesDrawn(drawing);
}

std::string Display::screenshot(const std::string& file) {
  // A renderer without an offscreen system means a windowed run, where shown_ exists.
  if (gl_ && !offscreen_) return shown_->takeScreenshot(file);
  if (!offscreen_) {
    // Headless: a hidden window on SDL's offscreen driver, made on first use.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    // A failure leaves gl_ null, so the next screenshot tries again.
    if (!openGl({"Gravadrome", 1280, 720, false, false}, error))
      return "no offscreen renderer for screenshots: " + error;
    offscreen_ = std::make_unique<render::RenderSystem>(engine_, *gl_);
    offscreen_->setUi(&ui_);
    offscreen_->setStatsVisible(statsShown_);
  }
  // Headless frames leave what only drawing reads as it was.
  engine_.prepareDraw();
  return offscreen_->takeScreenshot(file);
}
