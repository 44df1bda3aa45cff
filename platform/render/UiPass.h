#pragma once
// Draws the UI's draw list over the frame: one vertex and index buffer per
// frame for the shapes and one for the glyphs, and a draw call for each run
// of items that share a program and the bound image (a new one where text
// starts or ends, or an image's texture changes). Drawn shapes' triangles
// share the rectangles' runs. A glyph's quad draws its outline too, grown by
// the outline's reach, so outlined text costs one pass over its pixels.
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
  struct GlyphVertex {
    glm::vec2 position, uv;
    glm::vec4 box;  // the glyph's own rectangle in the atlas: min, max
    glm::vec2 reach;  // the outline's in the atlas
    glm::vec4 color, outlineColor;
  };
  // Items drawn with one call: glyphs, or shapes with this image bound;
  // each kind's indices are its own.
  struct Run {
    bool glyphs = false;
    GLuint image = 0;
    size_t firstIndex = 0;
  };
  // A vertex array with its buffers and what goes into them this frame.
  template <typename V>
  struct Geometry {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<V> vertices;
    std::vector<uint32_t> indices;
    void clear() {
      vertices.clear();
      indices.clear();
    }
  };

  UiPass(const GlContextRef& context, std::unique_ptr<GlProgram> shapes, std::unique_ptr<GlProgram> glyphs);
  void addRect(const ui::RectItem& rect, bool textured);
  void addGlyphs(const ui::GlyphRun& run);
  void addTriangles(const ui::TriangleItem& triangles);
  // The two triangles of the quad whose four corners come next.
  template <typename V>
  static void addQuadIndices(Geometry<V>& geometry);
  template <typename V>
  static void makeGeometry(Geometry<V>& geometry, const std::vector<GLint>& sizes, const std::vector<size_t>& offsets);
  template <typename V>
  static void upload(const Geometry<V>& geometry);
  // Starts a new run unless the last one already draws this way.
  void drawWith(bool glyphs, GLuint image);
  void drawRuns(RenderCounters& counters);

  GlContextRef context_;
  std::unique_ptr<GlProgram> shapes_;
  std::unique_ptr<GlProgram> glyphs_;
  GLuint atlasTexture_ = 0;
  const ui::GlyphAtlas* uploadedAtlas_ = nullptr;
  GLint shapesScreenSizeAt_, imageAt_, glyphsScreenSizeAt_, glyphsAt_;

  Geometry<Vertex> shapeGeometry_;
  Geometry<GlyphVertex> glyphGeometry_;
  std::vector<Run> runs_;
};

}  // namespace render
