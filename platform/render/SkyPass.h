#pragma once
// The sky: a gradient from the horizon colour to the top colour by how far a
// view ray looks up, with the sun's disc and glow, and the ground far below
// where the look has one, drawn behind everything: after the solid world, on
// the far plane, so its shader runs only where the world leaves the view bare.
// The view is cut along the horizon: only the part below it is drawn by the
// program that works out the ground.
#include <array>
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
  // A convex part of the view in clip space.
  struct Polygon {
    std::array<glm::vec2, 6> corners{};
    int count = 0;
  };
  struct Program {
    explicit Program(std::unique_ptr<GlProgram> built);
    std::unique_ptr<GlProgram> program;
    GLint clipToDirection, corners, top, horizon, toSun, sunColor, camera, ground, groundColor, fogColor;
  };

  SkyPass(const GlContextRef& context, std::unique_ptr<GlProgram> aboveHorizon, std::unique_ptr<GlProgram> withGround);
  // The part of `polygon` where `side`, linear over the view, is at least 0.
  static Polygon keepWhere(const Polygon& polygon, const glm::vec3& side);
  void drawPart(const Program& program, const Polygon& part, const glm::mat4& clipToDirection, const glm::vec3& camera,
                const SkyLook& sky, const Light& light, RenderCounters& counters) const;

  GlContextRef context_;
  Program aboveHorizon_;
  Program withGround_;
  // ES draws need a vertex array bound even when the shader reads no attribute.
  GLuint emptyVertexArray_ = 0;
};

}  // namespace render
