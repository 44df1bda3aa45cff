#pragma once
// A TrueType font: metrics for laying out text at any size, and a glyph atlas
// baked at a few sizes for drawing (when first drawn: headless runs never
// bake it). Text is drawn from the smallest baked size
// that is not smaller than it appears on screen, so glyphs are only ever
// scaled down (sharp) except beyond the largest size.
//
// The baked characters are printable ASCII, Latin-1 and a few marks the game's
// texts use (dashes, quotes, the ellipsis, stars, the euro sign); any other
// character is measured and drawn as '?'. The font file is trusted: the
// parser does not guard against a crafted file.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Rect.h"

namespace ui {

class Font {
 public:
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Em sizes in screen pixels.
  static constexpr std::array<float, 4> kBakedSizes{16.f, 32.f, 64.f, 128.f};
  // The baked sizes fill about 85% of this.
  static constexpr int kAtlasWidth = 2048;
  static constexpr int kAtlasHeight = 1024;
  static constexpr char32_t kFallback = U'?';

  // Null, with the reason in `error`, when the file cannot be read or holds no usable font.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<Font> fromBytes(std::vector<unsigned char> bytes, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Metrics for an em size, in the units of the size.
  float ascent(float size) const;   // above the baseline
  float descent(float size) const;  // below the baseline, positive
  float lineHeight(float size) const;
  float advance(char32_t c, float size) const;
  float kerning(char32_t left, char32_t right, float size) const;
  bool hasGlyph(char32_t c) const;

  struct AtlasGlyph {
    Rect quad;  // from the pen on the baseline, in the units of the size
    Rect uv;    // in the atlas, 0..1
  };
  // The glyph for text of `size` units that appear `pixelsPerUnit` screen
  // pixels each; none for glyphs with no ink, such as the space.
  std::optional<AtlasGlyph> atlasGlyph(char32_t c, float size, float pixelsPerUnit) const;
  const GlyphAtlas& atlas() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
