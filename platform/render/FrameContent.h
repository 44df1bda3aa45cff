#pragma once
// Everything one frame draws, gathered from the scenes by the render system
// and handed to a renderer, which needs to know nothing of scene objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Aabb.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/DrawList.h"

namespace render {

// One submesh with one material at one place.
struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  uint32_t submesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.f};
  Aabb worldBounds;
  bool castsShadows = true;
  bool detail = false;  // left out of views that draw no details
};

struct ViewSetup {
  const Camera* camera = nullptr;  // for the projection, which depends on the target's shape
  glm::mat4 view{1.f};
  glm::vec3 position{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  std::shared_ptr<RenderTexture> target;  // empty: the screen
  bool shadows = true;
  // A texture's view: drawn before the screen (shown this frame), after it
  // (shown from the next), or not at all (the texture keeps its picture).
  Camera::Redraw redraw = Camera::Redraw::BeforeScreen;
};

struct SunSetup {
  bool on = false;
  glm::vec3 direction{0.f, -1.f, 0.f};  // the way the rays travel
  glm::vec3 radiance{0.f};              // colour times intensity
  glm::vec3 ambient{0.f};
  bool castsShadows = false;
};

struct FrameContent {
  std::vector<DrawItem> items;
  std::optional<ViewSetup> screenView;     // none: the screen shows only the sky colour
  std::vector<ViewSetup> textureViews;     // drawn before the screen, so it can show them
  SunSetup sun;
  SceneLook look;
  ui::DrawList ui;                          // over the 3D view, laid out for the renderer's screen size
  std::vector<std::string> overlayLines;   // the frame statistics, when shown, over everything
};

}  // namespace render
