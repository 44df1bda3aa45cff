#pragma once
// The sky: a gradient from the horizon colour to the top colour by how far a
// view ray looks up, with the sun's disc and glow, and the ground far below
// where the look has one, drawn behind everything: after the solid world, on
// the far plane, so its shader runs only where the world leaves the view bare.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace render {

class SkyPass {
 public:
  static std::unique_ptr<SkyPass> create(const GlContextRef& context, std::string& error);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // What the sky needs of the frame: the sun, the fog, the light on the ground.
  struct Light {
    glm::vec3 toSun{0.f};  // zero: no sun drawn
    glm::vec3 groundLight{1.f};  // what lights the ground: the ambient and the sun on a level surface
    FogLook fog;
  };
  void draw(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& camera, const SkyLook& sky,
            const Light& light, RenderCounters& counters) const;

 private:
  SkyPass(const GlContextRef& context, std::unique_ptr<GlProgram> program);

  GlContextRef context_;
  std::unique_ptr<GlProgram> program_;
  // ES draws need a vertex array bound even when the shader reads no attribute.
  GLuint emptyVertexArray_ = 0;
  GLint clipToDirectionAt_, topAt_, horizonAt_, toSunAt_, sunColorAt_, cameraAt_, groundAt_, groundColorAt_,
      fogColorAt_;
};

}  // namespace render
