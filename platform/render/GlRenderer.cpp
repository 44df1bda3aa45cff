#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/MultisampleTarget.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTargetCache.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/TextOverlay.h"
#include "platform/render/UiPass.h"
#include "platform/render/Window.h"

namespace render {
namespace {

// A frame the driver has not drawn after this long (a driver that hangs) is
// given up on; a slow one, compiling its shaders on first use, is waited for.
constexpr GLuint64 kFrameWaitNanoseconds = 30'000'000'000;

}  // namespace

// Everything that lives in one GL context.
struct GlRenderer::Gpu {
  explicit Gpu(const GlContextRef& context) : context(context), meshes(context), targets(context), smooth(context) {}
  ~Gpu() {
    if (lastFrame && context.alive()) glDeleteSync(lastFrame);
  }

  GlContextRef context;
  std::unique_ptr<SceneDrawer> drawer;
  std::unique_ptr<SkyPass> sky;
  std::unique_ptr<UiPass> ui;
  // Made when the statistics are first shown: most runs never show them, and
  // every linked program costs the driver a megabyte or two.
  std::unique_ptr<TextOverlay> overlay;
  bool overlayFailed = false;
  GpuMeshCache meshes;
  RenderTargetCache targets;
  MultisampleTarget smooth;
  std::unique_ptr<ShadowMap> shadows;
  int shadowResolution = 0;  // as asked for, before the map's own limits
  GLsync lastFrame = nullptr;  // passed once the frame before has been drawn
};

std::unique_ptr<GlRenderer> GlRenderer::create(Window& window, std::string& error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(window));
  if (!renderer->ensureGpu(error)) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(Window& window)
    : window_(&window), scaledView_(std::make_shared<RenderTexture>(1, 1)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::ensureGpu(std::string& error) {
  if (gpu_ && gpu_->context.alive()) return true;
  if (gpu_) engine::Log::info("the GL context was replaced; making the GL objects again");
  // The old objects died with their context: dropping them deletes nothing.
  gpu_.reset();
  auto gpu = std::make_unique<Gpu>(GlContextRef(window_->contextToken()));
  gpu->drawer = SceneDrawer::create(gpu->context, error);
  if (!gpu->drawer) return false;
  gpu->sky = SkyPass::create(gpu->context, error);
  if (!gpu->sky) return false;
  gpu->ui = UiPass::create(gpu->context, error);
  if (!gpu->ui) return false;
  GlProgram::releaseCompiler();
  gpu_ = std::move(gpu);
  return true;
}

void GlRenderer::prepareGlyphs(const ui::GlyphAtlas& atlas) {
  std::string error;
  if (ensureGpu(error)) gpu_->ui->useAtlas(atlas);
}

void GlRenderer::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.f); }

bool GlRenderer::softwareRendering() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string renderer(name);
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

void GlRenderer::prepare(const FrameContent& frame) {
  prepared_ = Prepared::Failed;
  counters_ = {};
  std::string error;
  if (!ensureGpu(error)) {
    engine::Log::error(error);
    return;
  }
  Gpu& gpu = *gpu_;
  gpu.meshes.sweep();
  gpu.targets.sweep();
  // Last frame's later views are finished by now: the UI shows them from here.
  gpu.targets.publish();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);

  preparedShadows_ = false;
  const ShadowLook& shadowLook = frame.look.shadows;
  if (frame.screenView && frame.sun.on && frame.sun.castsShadows && shadowLook.enabled) {
    if (!gpu.shadows || gpu.shadowResolution != shadowLook.resolution) {
      gpu.shadows = std::make_unique<ShadowMap>(gpu.context, shadowLook.resolution);
      gpu.shadowResolution = shadowLook.resolution;
    }
    if (gpu.shadows->usable()) {
      gpu.shadows->fit(frame.screenView->position, frame.screenView->forward, frame.sun.direction,
                       shadowLook.distance);
      gpu.shadows->beginDrawing();
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(2.f, 4.f);
      gpu.drawer->drawDepth(frame.items, gpu.shadows->lightViewProjection(), gpu.meshes, counters_);
      glDisable(GL_POLYGON_OFFSET_FILL);
      preparedShadows_ = true;
    }
  }
  // Handed on now, a software GPU's threads draw the map while the caller
  // finishes the frame and presents the one before.
  glFlush();
  // Views due after the screen that do not read the map are drawn now, into
  // their own textures, while the GPU's threads draw it; they show from the next frame.
  for (const ViewSetup& view : frame.textureViews)
    if (drawsEarly(view)) drawTextureView(view, frame, preparedShadows_);
  prepared_ = Prepared::Ready;
}

bool GlRenderer::drawsEarly(const ViewSetup& view) const {
  return view.redraw == Camera::Redraw::AfterScreen && gpu_->targets.current(*view.target) &&
         !(view.shadows && preparedShadows_);
}

void GlRenderer::draw(const FrameContent& frame) {
  // A frame whose prepare() failed is not tried again (nor its failure said twice).
  if (prepared_ == Prepared::None) prepare(frame);
  const bool ready = prepared_ == Prepared::Ready;
  prepared_ = Prepared::None;
  if (!ready) return;
  Gpu& gpu = *gpu_;
  if (frame.ui.atlas) gpu.ui->useAtlas(*frame.ui.atlas);
  const bool withShadows = preparedShadows_;

  // A texture that holds no picture yet (new, resized) is drawn before the
  // screen, which shows it, whatever its cadence; those due later wait
  // until the screen is drawn, so the screen's pixels are under way while
  // they are drawn, and show from the next frame.
  std::vector<const ViewSetup*> later;
  bool drewBefore = false;
  for (const ViewSetup& view : frame.textureViews) {
    if (view.redraw == Camera::Redraw::BeforeScreen || !gpu.targets.current(*view.target)) {
      drawTextureView(view, frame, withShadows);
      drewBefore = true;
    } else if (view.redraw == Camera::Redraw::AfterScreen && !drawsEarly(view)) {
      later.push_back(&view);
    }
  }
  // Only when there is something to show this frame: the copy would wait for
  // the views prepare() drew, which show from the next frame anyway.
  if (drewBefore) gpu.targets.publish();

  const glm::ivec2 size = screenSize();
  drawScreen(frame, size, withShadows);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  gpu.ui->draw(frame.ui, [&gpu](uint32_t id) { return gpu.targets.shownTextureById(id); }, counters_);
  if (!frame.overlayLines.empty()) drawOverlay(frame.overlayLines, size);

  for (const ViewSetup* view : later) drawTextureView(*view, frame, withShadows);
  if (!later.empty()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Handed on now, a software GPU's threads shade the frame while the game
  // works out the next one; the swap would only send it later.
  glFlush();
}

void GlRenderer::drawTextureView(const ViewSetup& view, const FrameContent& frame, bool withShadows) {
  if (!gpu_->targets.bind(view.target)) return;
  drawView(view, view.target->size(), frame, withShadows);
  gpu_->targets.drew(*view.target);
}

void GlRenderer::drawOverlay(const std::vector<std::string>& lines, const glm::ivec2& size) {
  Gpu& gpu = *gpu_;
  if (!gpu.overlay && !gpu.overlayFailed) {
    std::string error;
    gpu.overlay = TextOverlay::create(gpu.context, error);
    GlProgram::releaseCompiler();
    // Said once: the game goes on without its statistics.
    if (!gpu.overlay) engine::Log::error(error);
    gpu.overlayFailed = !gpu.overlay;
  }
  if (gpu.overlay) gpu.overlay->draw(lines, size, counters_);
}

void GlRenderer::drawScreen(const FrameContent& frame, const glm::ivec2& size, bool withShadows) {
  Gpu& gpu = *gpu_;
  glm::ivec2 viewSize = size;
  // A smaller view, and a multisampled one (which resolves only into a buffer
  // of its own format), go through a texture that is then stretched to the window.
  const bool smoothing = frame.screenView && multisamples_ > 1;
  bool throughTexture = false;
  if (frame.screenView && (renderScale_ < 1.f || smoothing)) {
    viewSize = glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1));
    scaledView_->resize(viewSize.x, viewSize.y);
    throughTexture = gpu.targets.bind(scaledView_);
    if (!throughTexture) viewSize = size;
  }
  const GLuint into = throughTexture ? gpu.targets.framebuffer(scaledView_.get()) : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, into);

  if (frame.screenView) {
    const bool smooth = smoothing && throughTexture && gpu.smooth.bind(viewSize, multisamples_);
    drawView(*frame.screenView, viewSize, frame, withShadows);
    if (smooth) gpu.smooth.resolveInto(into);
  } else {
    glViewport(0, 0, size.x, size.y);
    const glm::vec3& horizon = frame.look.sky.horizon;
    glClearColor(horizon.r, horizon.g, horizon.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  if (throughTexture) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, into);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLenum filter = viewSize == size ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, viewSize.x, viewSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, filter);
  }
}

void GlRenderer::drawView(const ViewSetup& view, const glm::ivec2& size, const FrameContent& frame,
                          bool withShadows) {
  Gpu& gpu = *gpu_;
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  const glm::mat4 projection = view.camera->projectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y));
  SkyPass::Light light;
  light.toSun = frame.sun.on ? -glm::normalize(frame.sun.direction) : glm::vec3(0.f);
  light.groundLight = frame.sun.ambient + frame.sun.radiance * std::max(light.toSun.y, 0.f);
  light.fog = frame.look.fog;
  const SceneDrawer::Lighting lighting{frame.sun, frame.look.fog,
                                       withShadows && view.shadows ? gpu.shadows.get() : nullptr};
  const glm::mat4 viewProjection = projection * view.view;
  const bool details = view.camera->drawsDetails();
  // The projection's vertical scale is 1 / tan(half the field of view): near
  // the view's centre, that many half-heights of the view a radian.
  const float pixelsPerRadian = projection[1][1] * static_cast<float>(size.y) * 0.5f;
  gpu.drawer->drawLit(frame.items, SceneDrawer::Surfaces::Solid, viewProjection, view.position, lighting, details,
                      pixelsPerRadian, gpu.meshes, counters_);
  gpu.sky->draw(view.view, projection, view.position, frame.look.sky, light, counters_);
  gpu.drawer->drawLit(frame.items, SceneDrawer::Surfaces::SeeThrough, viewProjection, view.position, lighting, details,
                      pixelsPerRadian, gpu.meshes, counters_);
}

void GlRenderer::present() {
  window_->swap();
  // On a surface nobody shows (the offscreen driver) the swap waits for
  // nothing, and the driver queues frame after frame, hundreds of megabytes
  // of them, before it stalls: let one frame be drawn while the next is made,
  // never more. A display's swap already keeps to that, so this rarely waits.
  if (!gpu_ || !gpu_->context.alive()) return;
  if (gpu_->lastFrame) {
    glClientWaitSync(gpu_->lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    glDeleteSync(gpu_->lastFrame);
  }
  gpu_->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

glm::ivec2 GlRenderer::screenSize() const { return window_->drawableSize(); }

Image GlRenderer::readBackBuffer() const {
  const glm::ivec2 size = screenSize();
  Image image{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * 4)};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> bottomUp(image.rgba.size());
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom, image files from the top.
  const size_t row = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(size.y - 1 - y) * row], row);
  // The window's alpha means nothing once on screen; a file should not turn see-through.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

std::string GlRenderer::saveScreenshot(const std::filesystem::path& file) {
  if (!gpu_ || !gpu_->context.alive()) return "no screenshot of " + file.string() + ": nothing has been drawn";
  return savePng(readBackBuffer(), file);
}

}  // namespace render
