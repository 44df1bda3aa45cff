#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace render {

void RenderSystem::drawFrame(bool everyViewNow) {
  gatherer_.gather(*engine_, frame_);
  if (everyViewNow)
    for (ViewSetup& view : frame_.textureViews) view.redraw = Camera::Redraw::BeforeScreen;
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
  // A picture of this very moment, whatever the textures' cadence.
  drawFrame(true);
  return renderer_->saveScreenshot(file);
}

}  // namespace render
