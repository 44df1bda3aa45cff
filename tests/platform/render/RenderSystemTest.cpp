// The render system's order within a frame: the world is handed to the
// renderer to prepare before the last frame is presented, and the UI is laid
// out in between, so a software GPU draws the shadow map meanwhile.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Clock.h"
#include "platform/render/RenderSystem.h"

namespace {

class RecordingRenderer : public render::Renderer {
 public:
  void prepare(const render::FrameContent&) override { calls.push_back("prepare"); }
  void draw(const render::FrameContent&) override { calls.push_back("draw"); }
  void present() override { calls.push_back("present"); }
  glm::ivec2 screenSize() const override { return {640, 360}; }
  render::RenderCounters lastCounters() const override { return {}; }
  std::string saveScreenshot(const std::filesystem::path&) override { return {}; }
  std::vector<std::string> calls;
};

TEST(RenderSystemTest, EachFrameIsPreparedBeforeTheOneBeforeItIsPresentedAndDrawnAfter) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  engine.registerScene(0, "empty", [](engine::Scene&) {});
  engine.loadSceneNow(0);
  RecordingRenderer renderer;
  render::RenderSystem system(engine, renderer);
  engine.addFrameListener(system);
  engine.frame();
  engine.frame();
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"prepare", "draw", "prepare", "present", "draw"}));

  // Frames that run undrawn still show the last one drawn, once.
  renderer.calls.clear();
  system.setDrawing(false);
  engine.frame();
  engine.frame();
  EXPECT_EQ(renderer.calls, std::vector<std::string>{"present"});
  engine.removeFrameListener(system);
}

}  // namespace
