/*
 * Opens an SDL window with an OpenGL ES context and takes both down again in reverse order. open()
 * records each stage in the object as it succeeds, so on an early return the destructor undoes
 * just the stages reached. makeContext() and dropContext() also serve rebuildContext(), which
 * handleEvent() calls after a device reset or when the old context cannot be made current. The
 * context token is made after its context and given up just before it.
 */
#include "platform/render/Window.h"

#include "platform/engine/Log.h"

namespace render {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<Window> window(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  window->videoStarted_ = true;

  // SDL reads these when it creates the window and the context, so they have to be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!window->makeContext(error)) return nullptr;
  // Needs the current context that makeContext() leaves. A refusal is let pass: vsync_ stays false
  // and the window still opens.
  window->setVsync(options.vsync);
  return window;
}

Window::~Window() {
  dropContext();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::makeContext(std::string& error) {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Some phones offer no 24-bit depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    context_ = SDL_GL_CreateContext(window_);
  }
  if (!context_) {
    error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  contextToken_ = std::make_shared<char>(0);
  return true;
}

void Window::dropContext() {
  // The token goes first, so nobody finds it valid once the context is deleted.
  contextToken_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
}

bool Window::rebuildContext(std::string& error) {
  dropContext();
  if (!makeContext(error)) return false;
  // The swap interval belongs to the context, so the remembered choice is applied anew to the new
  // one.
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  return true;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  // A 0 by 0 drawable comes back as 1 by 1, so a caller can divide by either side.
  return glm::max(size, glm::ivec2(1));
}

// The constant includes SDL's plain full-screen bit, so either kind of full screen counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    engine::Log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
}

bool Window::setVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
  vsync_ = on;
  return true;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

bool Window::handleEvent(const SDL_Event& event) {
  std::string error;
  switch (event.type) {
    case SDL_RENDER_DEVICE_RESET:
      if (!rebuildContext(error)) engine::Log::error(error);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      // The context usually survives a trip to the background; when it did not, make a new one.
      if (SDL_GL_MakeCurrent(window_, context_) != 0 && !rebuildContext(error)) engine::Log::error(error);
      return false;
    default:
      return false;
  }
}

}  // namespace render
