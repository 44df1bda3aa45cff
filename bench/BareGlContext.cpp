/*
 * Opens a window through the game's own window code, then clears and swaps it for a fixed number
 * of frames without starting the engine.
 */
#include "bench/BareGlContext.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <string>

#include "platform/render/Window.h"

int drawWithABareGlContext() {
  std::string error;
  render::WindowOptions options;
  options.title = "bare GL context";
  options.vsync = false;
  const auto window = render::Window::open(options, error);
  // No window means error holds the reason; it goes to stderr and the result is 1.
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (int frame = 0; frame < 60; ++frame) {
    glClearColor(0.4f, 0.6f, 0.9f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->swap();
    glFlush();
  }
  return 0;
}
