#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace render {

void RenderSystem::drawFrame() {
  gatherer_.gather(*engine_, frame_);
  const glm::ivec2 screen = renderer_->screenSize();
  frame_.ui = ui_ ? ui_->collectDrawList(screen.x, screen.y) : ui::DrawList{};
  frame_.overlayLines = statsVisible_ ? stats_.lines() : std::vector<std::string>{};
  renderer_->draw(frame_);
}

void RenderSystem::onRender() {
  if (!drawing_) return;
  drawFrame();
  renderer_->present();
  stats_.record(engine_->time().unscaledDeltaTime(), renderer_->lastCounters());
}

std::string RenderSystem::takeScreenshot(const std::filesystem::path& file) {
  drawFrame();
  return renderer_->saveScreenshot(file);
}

}  // namespace render
