#pragma once
// The renderer of --headless runs: no window, no GL. It counts what it was
// asked to draw, one draw call per item as an unculled GL frame would make.
#include "platform/render/Renderer.h"

namespace render {

class NullRenderer : public Renderer {
 public:
  void draw(const FrameContent& frame) override;
  explicit NullRenderer(glm::ivec2 screenSize = {1280, 720}) : screenSize_(screenSize) {}

  void present() override { ++framesPresented_; }
  glm::ivec2 screenSize() const override { return screenSize_; }
  RenderCounters lastCounters() const override { return last_; }
  std::string saveScreenshot(const std::filesystem::path& file) override;

  long framesDrawn() const { return framesDrawn_; }
  long framesPresented() const { return framesPresented_; }
  // UI rectangles and glyph runs in the last frame.
  long uiItems() const { return uiItems_; }

 private:
  glm::ivec2 screenSize_;
  RenderCounters last_;
  long uiItems_ = 0;
  long framesDrawn_ = 0;
  long framesPresented_ = 0;
};

}  // namespace render
