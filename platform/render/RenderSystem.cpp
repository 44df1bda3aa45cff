#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace render {

void RenderSystem::gatherFrame(bool everyViewNow) {
  gatherer_.gather(*engine_, frame_);
  if (everyViewNow)
    for (ViewSetup& view : frame_.textureViews) view.redraw = Camera::Redraw::BeforeScreen;
  const glm::ivec2 screen = renderer_->screenSize();
  frame_.ui = ui_ ? ui_->collectDrawList(screen.x, screen.y) : ui::DrawList{};
  frame_.overlayLines = statsVisible_ ? stats_.lines() : std::vector<std::string>{};
}

void RenderSystem::onRender() {
  // The last frame goes on screen only once this one is gathered: a software
  // GPU has been shading it meanwhile, where presenting at once would wait for it.
  if (!drawing_) {
    if (presentDue_) renderer_->present();
    presentDue_ = false;
    return;
  }
  gatherFrame();
  if (presentDue_)
    renderer_->presentThenDraw(frame_);
  else
    renderer_->draw(frame_);
  presentDue_ = true;
  stats_.record(engine_->time().unscaledDeltaTime(), renderer_->lastCounters());
}

std::string RenderSystem::takeScreenshot(const std::filesystem::path& file) {
  // A picture of this very moment, whatever the textures' cadence.
  gatherFrame(true);
  renderer_->draw(frame_);
  return renderer_->saveScreenshot(file);
}

}  // namespace render
