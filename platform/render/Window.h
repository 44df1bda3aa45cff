#pragma once
// The game's window and its OpenGL ES 3.0 context, the same on desktop and on
// phones. Under SDL_VIDEODRIVER=offscreen it draws through Mesa's EGL with no
// display, for tests and screenshots.
//
// A context can be lost (a reset device, an app brought back without its
// surface); the window then makes a new one and its context token expires,
// which tells the renderer to make its GL objects again from the CPU side.
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace render {

struct WindowOptions {
  std::string title = "Gravadrome";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Starts SDL's video system if needed. Null, with the reason in `error`,
  // when there is no display or no GL ES 3.0.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // In pixels, which differ from window units on high-density screens.
  glm::ivec2 drawableSize() const;

  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  bool vsync() const { return vsync_; }
  // False when the driver cannot do it; the setting stays as it was.
  bool setVsync(bool on);

  void swap();
  // The events the window answers itself: a reset device, coming back to the
  // foreground. True when it handled the event.
  bool handleEvent(const SDL_Event& event);

  // Drops the context and makes a new one; everything made in the old one is gone.
  bool rebuildContext(std::string& error);
  // Expires when the current context goes away.
  std::weak_ptr<const void> contextToken() const { return contextToken_; }

 private:
  Window() = default;
  bool makeContext(std::string& error);
  void dropContext();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::shared_ptr<const void> contextToken_;
  bool vsync_ = false;
  bool videoStarted_ = false;
};

}  // namespace render
