#pragma once
// What the UI looks like this frame, for the render layer: per shown canvas,
// in drawing order, a list of items to draw in order (later ones on top).
// Everything is in screen pixels (origin top-left, y down) of the screen size
// the list was collected for; colours are straight RGBA 0..1, blended over
// what is below (source alpha, one minus source alpha).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/FillMethod.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Rect.h"

namespace ui {

// A rectangle of colour, or of a texture the render layer owns, with rounded
// corners and cut to a fill (see FillMethod.h).
struct RectItem {
  Rect rect;
  glm::vec4 color{1.f};      // the colour, or the texture's tint
  float cornerRadius = 0.f;  // never more than half the shorter side
  FillMethod fill = FillMethod::Whole;
  float fillAmount = 1.f;  // 0..1
  uint32_t texture = 0;    // 0: flat colour; else the texture spans the rect, uv (0,0) at its top-left
};

struct GlyphQuad {
  Rect rect;
  Rect uv;  // in the glyph atlas, 0..1
};

// Glyphs of one colour: the atlas's coverage times the colour, over an
// outline in a second colour that reaches `outline` pixels beyond them (as
// if the glyphs were stamped that far off in eight directions under the text).
struct GlyphRun {
  glm::vec4 color{1.f};
  glm::vec4 outlineColor{0.f};
  float outline = 0.f;  // screen pixels; 0: none
  std::vector<GlyphQuad> quads;
};

// Triangles of flat colour, every three vertices one, each vertex with its
// own colour: a drawn shape's fill and the one-pixel soft edge round it that
// fades to nothing, so its outline is smooth without multisampling.
struct TriangleItem {
  struct Vertex {
    glm::vec2 position;
    glm::vec4 color;
  };
  std::vector<Vertex> vertices;
};

using DrawItem = std::variant<RectItem, GlyphRun, TriangleItem>;

struct CanvasDrawList {
  std::string name;  // the canvas object's, for debugging
  int sortOrder = 0;
  std::vector<DrawItem> items;
};

struct DrawList {
  glm::vec2 screenSize{0.f};
  const GlyphAtlas* atlas = nullptr;  // lives as long as the font; it never changes
  std::vector<CanvasDrawList> canvases;
};

}  // namespace ui
