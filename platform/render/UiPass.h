#pragma once
// Draws the UI's draw list over the frame: one vertex and index buffer per
// frame, and a draw call for each run of items that can share the bound
// textures (a new one only where an image's texture changes). Drawn shapes'
// triangles share the rectangles' buffers and draw call.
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

  // Over whatever is bound, with the viewport covering the screen the list was laid out for.
  void draw(const ui::DrawList& list, const TextureLookup& textures, RenderCounters& counters);

 private:
  struct Vertex {
    glm::vec2 position, local, halfSize, uv;
    glm::vec4 color, shape;
  };

  UiPass(const GlContextRef& context, std::unique_ptr<GlProgram> program);
  void useAtlas(const ui::GlyphAtlas& atlas);
  void addRect(const ui::RectItem& rect, bool textured);
  void addGlyphs(const ui::GlyphRun& run);
  void addTriangles(const ui::TriangleItem& triangles);
  // The two triangles of the quad whose four corners come next.
  void addQuadIndices();
  void flush(RenderCounters& counters);

  GlContextRef context_;
  std::unique_ptr<GlProgram> program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint atlasTexture_ = 0;
  const ui::GlyphAtlas* uploadedAtlas_ = nullptr;
  GLint screenSizeAt_, imageAt_, glyphsAt_;

  std::vector<Vertex> pending_;
  std::vector<uint32_t> indices_;
  GLuint boundImage_ = 0;
};

}  // namespace render
