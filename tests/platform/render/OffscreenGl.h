#pragma once
// One offscreen window and GL ES renderer for a whole test program, through
// Mesa's EGL with no display (SDL_VIDEODRIVER=offscreen).
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace testing_support {

class OffscreenGl {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  // Null when this machine cannot make a GL ES 3.0 context; `whyNot` says why.
  static render::GlRenderer* renderer(std::string& whyNot);
  // The window of that renderer (only when there is one).
  static render::Window& window();
};

}  // namespace testing_support
