#include "tests/platform/render/OffscreenGl.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {
namespace {

// The GL driver unloads itself with the last context, at exit; what it still
// held then looks leaked to the leak checker, from a library that is gone, so
// no suppression can name it. Every library loaded by now (the driver among
// them) stays loaded to the end instead: what the driver holds stays within
// its reach, and anything it truly loses is reported under its own name
// (tools/lsan.supp).
void keepLoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Outside the walk, which holds the loader's lock.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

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
    keepLoadedLibraries();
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
