#pragma once
// The font's glyphs baked into one single-channel bitmap, for the render
// layer to upload once (as a one-channel texture, e.g. GL_R8) and sample with
// linear filtering. Each byte is coverage 0..255; rows run top to bottom, so
// texture coordinate (0,0) is the first byte.
#include <cstdint>
#include <vector>

namespace ui {

struct GlyphAtlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height bytes
};

}  // namespace ui
