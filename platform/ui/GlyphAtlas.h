#pragma once
// The font's glyphs baked into one single-channel bitmap, for the render
// layer to upload once (as a one-channel texture, e.g. GL_R8) and sample with
// linear filtering. Each byte is coverage 0..255; rows run top to bottom, so
// texture coordinate (0,0) is the first byte.
//
// Once the renderer holds the pixels in a texture they need not stay on the
// CPU too: an atlas that can bake them again lets the renderer drop them.
#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

struct GlyphAtlas {
  int width = 0;
  int height = 0;
  // width * height bytes; none after the renderer dropped them. Mutable for
  // that alone: what the pixels are never changes.
  mutable std::vector<uint8_t> pixels;
  // Bakes the same pixels again; empty for an atlas that must keep them.
  std::function<std::vector<uint8_t>()> bakeAgain;
};

}  // namespace ui
