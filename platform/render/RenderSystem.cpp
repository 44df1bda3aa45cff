#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace render {

void RenderSystem::gatherWorld(bool everyViewNow) {
  gatherer_.gather(*engine_, frame_);
  if (everyViewNow)
    for (ViewSetup& view : frame_.textureViews) view.redraw = Camera::Redraw::BeforeScreen;
}

void RenderSystem::gatherUi() {
  const glm::ivec2 screen = renderer_->screenSize();
  frame_.ui = ui_ ? ui_->collectDrawList(screen.x, screen.y) : ui::DrawList{};
  frame_.overlayLines = statsVisible_ ? stats_.lines() : std::vector<std::string>{};
}

void RenderSystem::onRender() {
  if (!drawing_) {
    if (presentDue_) renderer_->present();
    presentDue_ = false;
    return;
  }
  gatherWorld();
  renderer_->prepare(frame_);
  gatherUi();
  // The last frame goes on screen only once this one is under way: a software
  // GPU has been shading it meanwhile, where presenting at once would wait for it.
  if (presentDue_) renderer_->present();
  renderer_->draw(frame_);
  presentDue_ = true;
  stats_.record(engine_->time().unscaledDeltaTime(), renderer_->lastCounters());
}

std::string RenderSystem::takeScreenshot(const std::filesystem::path& file) {
  // A picture of this very moment, whatever the textures' cadence.
  gatherWorld(true);
  gatherUi();
  renderer_->draw(frame_);
  return renderer_->saveScreenshot(file);
}

}  // namespace render
