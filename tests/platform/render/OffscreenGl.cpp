#include "tests/platform/render/OffscreenGl.h"

#include <cstdlib>
#include <memory>

namespace testing_support {
namespace {

struct Offscreen {
  Offscreen() {
    // Before SDL starts its video system, which picks the driver once.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render::WindowOptions options;
    options.title = "render test";
    options.width = OffscreenGl::kWidth;
    options.height = OffscreenGl::kHeight;
    options.vsync = false;
    window = render::Window::open(options, whyNot);
    if (window) renderer = render::GlRenderer::create(*window, whyNot);
  }
  ~Offscreen() {
    renderer.reset();
    window.reset();
  }
  std::string whyNot;
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::GlRenderer> renderer;
};

Offscreen& offscreen() {
  static Offscreen made;
  return made;
}

}  // namespace

render::GlRenderer* OffscreenGl::renderer(std::string& whyNot) {
  whyNot = offscreen().whyNot;
  return offscreen().renderer.get();
}

render::Window& OffscreenGl::window() { return *offscreen().window; }

}  // namespace testing_support
