#pragma once
// Draws the UI's draw list over the frame: one vertex and index buffer per
// frame, and a draw call for each run of items that share a program and the
// bound image (a new one where text starts or ends, or an image's texture
// changes). Drawn shapes' triangles share the rectangles' runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"
#include "platform/ui/DrawList.h"

namespace render {

class UiPass {
 public:
  // The GL texture behind a UI texture id; 0 when there is none (the item is skipped).
  using TextureLookup = std::function<GLuint(uint32_t id)>;

  static std::unique_ptr<UiPass> create(const GlContextRef& context, std::string& error);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Puts the glyph atlas into its texture, once; an atlas that can bake its
  // pixels again leaves them to the texture. The renderer does it before the
  // scene, so that after a lost context too the pixels have left the CPU
  // before the scene's first draws, when memory peaks.
  void useAtlas(const ui::GlyphAtlas& atlas);
  // Over whatever is bound, with the viewport covering the screen the list was laid out for.
  void draw(const ui::DrawList& list, const TextureLookup& textures, RenderCounters& counters);

 private:
  struct Vertex {
    glm::vec2 position, local, halfSize, uv;
    glm::vec4 color, shape;
  };
  // Items drawn with one call: glyphs, or shapes with this image bound.
  struct Run {
    bool glyphs = false;
    GLuint image = 0;
    size_t firstIndex = 0;
  };

  UiPass(const GlContextRef& context, std::unique_ptr<GlProgram> shapes, std::unique_ptr<GlProgram> glyphs);
  void addRect(const ui::RectItem& rect, bool textured);
  void addGlyphs(const ui::GlyphRun& run);
  void addTriangles(const ui::TriangleItem& triangles);
  // The two triangles of the quad whose four corners come next.
  void addQuadIndices();
  // Starts a new run unless the last one already draws this way.
  void drawWith(bool glyphs, GLuint image);
  void drawRuns(RenderCounters& counters);

  GlContextRef context_;
  std::unique_ptr<GlProgram> shapes_;
  std::unique_ptr<GlProgram> glyphs_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint atlasTexture_ = 0;
  const ui::GlyphAtlas* uploadedAtlas_ = nullptr;
  GLint shapesScreenSizeAt_, imageAt_, glyphsScreenSizeAt_, glyphsAt_;

  std::vector<Vertex> pending_;
  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
};

}  // namespace render
