/*
 * Tallies a frame's items and triangles from the mesh data alone, starting those counts afresh at
 * each draw while the frame totals keep growing.
 */
#include "platform/render/NullRenderer.h"

namespace render {

void NullRenderer::draw(const FrameContent& frame) {
  ++framesDrawn_;
  last_ = {};
  for (const DrawItem& item : frame.items) {
    ++last_.drawCalls;
    // 36 indices count as 12 triangles.
    last_.triangles += item.mesh->submeshes()[item.submesh].indexCount / 3;
  }
  uiItems_ = 0;
  for (const ui::CanvasDrawList& canvas : frame.ui.canvases) uiItems_ += static_cast<long>(canvas.items.size());
}

std::string NullRenderer::saveScreenshot(const std::filesystem::path& file) {
  return "no screenshot of " + file.string() + ": this run draws no pictures (headless)";
}

}  // namespace render
