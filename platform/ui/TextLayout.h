#pragma once
// Sets a text into a box: lines broken at '\n' and, when wrapping, at spaces
// (a word wider than the box is broken between characters), each line aligned
// in the box, and glyph quads placed for drawing. Everything is in the units
// of the style's size (the canvas's reference units), relative to the box's
// top-left corner. Lines that do not fit the box's height overflow it from
// the aligned edge (a centred block overflows both ways).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextStyle.h"

namespace ui {

struct PlacedGlyph {
  Rect quad;
  Rect uv;  // in the font's atlas
};

struct TextLine {
  std::string text;  // without the spaces a wrap dropped at its end
  float x = 0.f;     // left end
  float baseline = 0.f;
  float width = 0.f;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<PlacedGlyph> glyphs;
  glm::vec2 size{0.f};  // the widest line by the lines' total height
};

// `pixelsPerUnit` (screen pixels per unit) only picks the atlas size the
// glyphs come from; the layout itself does not depend on it.
TextLayout layoutText(const Font& font, std::string_view text, const TextStyle& style, glm::vec2 box,
                      float pixelsPerUnit = 1.f);
// The size of the text set on one line per '\n', without wrapping.
glm::vec2 measureText(const Font& font, std::string_view text, float size);

}  // namespace ui
