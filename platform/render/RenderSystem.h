#pragma once
// Draws the loaded scene at the end of every frame (the engine's render
// stage): the cameras with target textures, then the screen camera, then the
// UI, then the frame statistics when they are shown. A drawn frame is shown
// at the next render stage, once that frame's content is gathered. Install it
// with engine.addFrameListener(renderSystem).
#include <filesystem>
#include <string>

#include "platform/engine/FrameListener.h"
#include "platform/render/FrameContent.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneGatherer.h"

namespace engine {
class Engine;
}
namespace ui {
class UiSystem;
}

namespace render {

class RenderSystem : public engine::FrameListener {
 public:
  RenderSystem(engine::Engine& engine, Renderer& renderer) : engine_(&engine), renderer_(&renderer) {}

  void onRender() override;
  // The UI drawn over the scene; none by default.
  void setUi(const ui::UiSystem* ui) { ui_ = ui; }

  // Draws the scene as it stands now and writes the picture to a PNG file,
  // without showing it. Empty on success, else the reason.
  std::string takeScreenshot(const std::filesystem::path& file);

  // Frames run undrawn while off (a replay running faster than it is shown).
  void setDrawing(bool drawing) { drawing_ = drawing; }

  bool statsVisible() const { return statsVisible_; }
  void setStatsVisible(bool visible) { statsVisible_ = visible; }
  void toggleStats() { statsVisible_ = !statsVisible_; }

  const FrameStats& stats() const { return stats_; }
  // What the last frame drew.
  const FrameContent& lastFrame() const { return frame_; }
  const SceneGatherer& gatherer() const { return gatherer_; }

 private:
  // `everyViewNow`: every texture's view is drawn before the screen, whatever its cadence.
  void gatherWorld(bool everyViewNow = false);
  // The UI's draw list and the statistics' lines.
  void gatherUi();

  engine::Engine* engine_;
  Renderer* renderer_;
  const ui::UiSystem* ui_ = nullptr;
  SceneGatherer gatherer_;
  FrameContent frame_;
  FrameStats stats_;
  bool statsVisible_ = false;
  bool drawing_ = true;
  bool presentDue_ = false;  // a frame is drawn and not yet shown
};

}  // namespace render
