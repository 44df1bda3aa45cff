#pragma once
// The OpenGL ES 3.0 renderer. Per frame: the shadow map from the screen
// camera's place and the target textures redrawn for the frames after that do
// not read it (prepare), then the cameras with target textures whose picture
// shows this frame, then the screen camera (multisampled where asked and
// offered, at the render scale, stretched to the window), then the UI and the
// statistics overlay at the window's own size, then the other target textures
// redrawn for the frames after.
//
// Every GL object is made from CPU-side data, so after a lost context the
// renderer simply makes them all again on its next frame.
#include <memory>
#include <string>

#include "platform/render/GlContextRef.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/GlyphAtlas.h"

namespace render {

class GpuMeshCache;
class MultisampleTarget;
class RenderTargetCache;
class SceneDrawer;
class ShadowMap;
class SkyPass;
class TextOverlay;
class UiPass;
class Window;

class GlRenderer : public Renderer {
 public:
  // Null, with the reason in `error`, when the shaders cannot be built.
  static std::unique_ptr<GlRenderer> create(Window& window, std::string& error);
  ~GlRenderer() override;

  // The shadow map. A software GPU finishes drawing it before the view can
  // read it: what the caller does until draw() (the UI's layout, presenting
  // the last frame) is done while it waits.
  void prepare(const FrameContent& frame) override;
  void draw(const FrameContent& frame) override;
  void present() override;
  glm::ivec2 screenSize() const override;
  RenderCounters lastCounters() const override { return counters_; }
  std::string saveScreenshot(const std::filesystem::path& file) override;

  // The 3D view is drawn at this fraction of the window's size (0.25..1),
  // then stretched to it; the overlay stays sharp.
  float renderScale() const { return renderScale_; }
  void setRenderScale(float scale);
  // Samples per pixel of the 3D view (0 or 1: none), as many as the GPU
  // offers up to this; the UI is drawn without.
  int multisamples() const { return multisamples_; }
  void setMultisamples(int samples) { multisamples_ = samples; }
  // Whether GL runs on the CPU (Mesa's llvmpipe and the like), where
  // multisampling costs as much again as the whole picture.
  bool softwareRendering() const;

  // Puts the UI's glyph atlas into its texture now rather than at the first
  // frame that draws text: baking it and the driver's copy take some 4 MiB for
  // a moment, which costs nothing while the window is new and would raise the
  // high-water mark of memory if it came over a race's first frames.
  void prepareGlyphs(const ui::GlyphAtlas& atlas);

  // What the last draw left in the back buffer.
  Image readBackBuffer() const;

 private:
  struct Gpu;
  explicit GlRenderer(Window& window);
  // Makes every GL object when there are none or their context was lost.
  bool ensureGpu(std::string& error);
  void drawView(const ViewSetup& view, const glm::ivec2& size, const FrameContent& frame, bool withShadows);
  void drawScreen(const FrameContent& frame, const glm::ivec2& size, bool withShadows);
  void drawTextureView(const ViewSetup& view, const FrameContent& frame, bool withShadows);
  // Whether prepare() draws the view: one due after the screen that does not read the shadow map.
  bool drawsEarly(const ViewSetup& view) const;
  void drawOverlay(const std::vector<std::string>& lines, const glm::ivec2& size);

  Window* window_;
  std::unique_ptr<Gpu> gpu_;
  float renderScale_ = 1.f;
  int multisamples_ = 0;
  std::shared_ptr<RenderTexture> scaledView_;
  RenderCounters counters_;
  // Whether prepare() began the frame draw() finishes, and how it went.
  enum class Prepared { None, Failed, Ready };
  Prepared prepared_ = Prepared::None;
  bool preparedShadows_ = false;  // prepare() drew the shadow map for the frame
};

}  // namespace render
