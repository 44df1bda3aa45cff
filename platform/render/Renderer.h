#pragma once
// What draws a frame: the GL ES renderer in a window, or the null renderer of
// headless runs. Drawing and presenting are apart so a screenshot can read
// the picture between them.
#include <filesystem>
#include <string>

#include "platform/render/FrameContent.h"

namespace render {

struct RenderCounters {
  long drawCalls = 0;
  long triangles = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws into the back buffer and hands the work to the GPU; nothing shows
  // until present().
  virtual void draw(const FrameContent& frame) = 0;
  virtual void present() = 0;
  // May come before draw() with the same frame, once its world is gathered
  // (its UI may follow, and the last frame be presented, before draw()):
  // hands the GPU what the world alone decides, so it works on that meanwhile.
  virtual void prepare(const FrameContent& /*frame*/) {}
  // The size in pixels of what draw() fills; the UI is laid out for it.
  virtual glm::ivec2 screenSize() const = 0;
  // What the last draw cost.
  virtual RenderCounters lastCounters() const = 0;
  // Writes what the last draw left in the back buffer to a PNG file. Empty on
  // success, else the reason.
  virtual std::string saveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace render
