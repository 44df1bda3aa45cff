#pragma once
// Draws the meshes of a frame: into the shadow map, and lit for a view. Both
// skip what their view cannot see. A lit view draws the solid surfaces, then
// (the sky having filled the rest) the see-through ones from the farthest to
// the nearest, blended and without writing depth; see-through surfaces cast
// no shadow. Only what lies within the shadow map's reach is drawn by the
// program that reads it; of the solid surfaces those come first, and are
// handed to the GPU before the rest are sent.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContent.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/Renderer.h"

namespace render {

class ShadowMap;

class SceneDrawer {
 public:
  struct Lighting {
    SunSetup sun;
    FogLook fog;
    const ShadowMap* shadows = nullptr;  // null: no shadows this frame
  };

  static std::unique_ptr<SceneDrawer> create(const GlContextRef& context, std::string& error);

  void drawDepth(const std::vector<DrawItem>& items, const glm::mat4& lightViewProjection, GpuMeshCache& meshes,
                 RenderCounters& counters) const;
  // The solid surfaces, or the see-through ones (which go over the sky too).
  enum class Surfaces { Solid, SeeThrough };
  // `withDetails`: false leaves out the items that are details. `pixelsPerRadian`:
  // how many of the view's pixels an angle of one radian spans.
  void drawLit(const std::vector<DrawItem>& items, Surfaces which, const glm::mat4& viewProjection,
               const glm::vec3& cameraPosition, const Lighting& lighting, bool withDetails, float pixelsPerRadian,
               GpuMeshCache& meshes, RenderCounters& counters) const;

 private:
  struct LitProgram {
    explicit LitProgram(std::unique_ptr<GlProgram> built);
    std::unique_ptr<GlProgram> program;
    struct {
      GLint model, normalMatrix, viewProjection, shadowMatrix, color, toSun, sunRadiance, ambient, cameraPosition,
          fogColor, fog, shadowMap, shadowTexel, pattern, glows;
    } at;
  };

  SceneDrawer(std::unique_ptr<GlProgram> shadowed, std::unique_ptr<GlProgram> unshadowed,
              std::unique_ptr<GlProgram> depth);
  static void drawSubmesh(const DrawItem& item, RenderCounters& counters);
  // What every item of a view shares: the camera, the sun, the fog, the shadow map.
  static void useView(const LitProgram& lit, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                      const Lighting& lighting);
  static void useMaterial(const LitProgram& lit, const Material& material);

  LitProgram shadowed_;
  LitProgram unshadowed_;
  std::unique_ptr<GlProgram> depth_;
  struct {
    GLint model, lightViewProjection;
  } depthAt_;
};

}  // namespace render
