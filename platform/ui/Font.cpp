/*
 * Loads a TrueType font, answers measurements from its own units and bakes its glyphs into one
 * atlas at several sizes. load() reads the file and hands the bytes to fromBytes(), which checks
 * them, takes the metrics and indexes a fixed set of characters. Measuring text needs nothing
 * more. The atlas is packed on the first call to atlas() or atlasGlyph(), which then look up
 * places by the slot each character got while indexing. Characters outside the index are measured
 * and drawn as the fallback glyph.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "platform/engine/Log.h"

// The stb implementations live here, static, so no other library that bakes
// its own copy can clash with ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace ui {
namespace {

// Anything bigger is not a font we would ship.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;
// Empty pixels around each glyph so linear filtering never bleeds a neighbour in.
constexpr int kGlyphPadding = 2;

// Up to 204 characters: 95 of printable ASCII, 96 of Latin-1 and 13 listed singly. Adding one
// takes room in the atlas at each baked size.
std::vector<char32_t> bakedCharacters() {
  std::vector<char32_t> chars;
  for (char32_t c = 0x20; c <= 0x7E; ++c) chars.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) chars.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026', U'\u20AC',
                     U'\u2190', U'\u2192', U'\u2605', U'\u2606'})
    chars.push_back(c);
  return chars;
}

}  // namespace

// Has to stay at one address once the atlas is packed, since the atlas's bakeAgain holds a pointer
// to it; bakeAgain must not be called after the font is gone.
struct Font::Impl {
  struct Glyph {
    int index = 0;         // the font's glyph index
    int advanceUnits = 0;  // in font units
    size_t slot = 0;       // place in each baked size's table
  };

  std::vector<unsigned char> bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo info{};
  float unitsToEm = 0.f;  // font units per em, inverted
  float ascentUnits = 0.f;
  float descentUnits = 0.f;
  float lineGapUnits = 0.f;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::vector<int> codepoints;  // what the atlas holds, in slot order
  std::array<std::vector<stbtt_packedchar>, kBakedSizes.size()> baked;
  GlyphAtlas atlas;
  bool packed = false;

  float scale(float size) const { return unitsToEm * size; }
  // The fallback is used without a second check: indexGlyphs() refuses a font that lacks it, so
  // the lookup cannot fail in a loaded font.
  const Glyph& glyph(char32_t c) const {
    auto it = glyphs.find(c);
    if (it == glyphs.end()) it = glyphs.find(kFallback);
    return it->second;
  }
  bool indexGlyphs(const std::vector<char32_t>& chars, std::string& error);
  // Packing the atlas is most of loading a font; only drawing needs it.
  void packAtlas();
  // The atlas's pixels, with the glyphs' places in it written into `baked`:
  // the same every time.
  std::vector<uint8_t> bake(std::array<std::vector<stbtt_packedchar>, kBakedSizes.size()>& tables);
};

bool Font::Impl::indexGlyphs(const std::vector<char32_t>& chars, std::string& error) {
  for (char32_t c : chars) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // Index 0 is TrueType's missing-glyph box. Skipping it leaves the character out of the map, so
    // glyph() picks the fallback instead.
    if (index == 0) continue;  // the font lacks it
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    // The slot is the count before the push below, which keeps codepoints[slot] equal to c and
    // lets the same slot index each baked table.
    glyphs[c] = Glyph{index, advance, codepoints.size()};
    codepoints.push_back(static_cast<int>(c));
  }
  if (!glyphs.count(kFallback)) {
    error = "the font has no '?' glyph to stand in for missing characters";
    return false;
  }
  // Sized before any packing, so a slot is in range even if baking fails; a zeroed entry has an
  // empty box, which atlasGlyph() reports as nothing to draw.
  for (auto& table : baked) table.assign(codepoints.size(), stbtt_packedchar{});
  return true;
}

void Font::Impl::packAtlas() {
  if (packed) return;
  // Set before baking, so a failed bake is logged once and not tried again on each lookup.
  packed = true;
  atlas.width = kAtlasWidth;
  atlas.height = kAtlasHeight;
  atlas.pixels = bake(baked);
  atlas.bakeAgain = [this] {
    // A second bake writes its places to tables that are thrown away. The ones in use stay
    // untouched, and still fit because the same input packs the same way.
    std::array<std::vector<stbtt_packedchar>, kBakedSizes.size()> places;
    return bake(places);
  };
}

std::vector<uint8_t> Font::Impl::bake(std::array<std::vector<stbtt_packedchar>, kBakedSizes.size()>& tables) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, kGlyphPadding, nullptr)) {
    engine::Log::error("cannot start baking the glyph atlas: text is not drawn");
    return pixels;
  }
  // Packing stops at the first size that does not fit. Sizes after it keep their zeroed entries,
  // so text that needs them is skipped.
  bool fits = true;
  for (size_t s = 0; s < kBakedSizes.size() && fits; ++s) {
    tables[s].assign(codepoints.size(), stbtt_packedchar{});
    stbtt_pack_range range{};
    // The macro tells stb to scale by the em square and not by ascent to descent, which matches
    // unitsToEm, so glyphs and measured advances agree.
    range.font_size = STBTT_POINT_SIZE(kBakedSizes[s]);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = tables[s].data();
    fits = stbtt_PackFontRanges(&pack, bytes.data(), 0, &range, 1) != 0;
  }
  stbtt_PackEnd(&pack);
  if (!fits) engine::Log::error("the glyphs do not fit the glyph atlas: some text is not drawn");
  return pixels;
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string& error) {
  // With an error code, a missing file becomes a message where the other overload would throw.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read font file '" + file.string() + "': " + ec.message();
    return nullptr;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFontFileBytes) {
    error = "font file '" + file.string() + "' is too large to be a font";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  // Read at the size the file says: the font stays in memory for as long as
  // the game runs, and a vector grown byte by byte would keep a third more.
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // If fewer bytes arrive than the size promised, the zeroed tail is cut off.
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot read font file '" + file.string() + "': " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<Font> font = fromBytes(std::move(bytes), error);
  if (!font) error = "font file '" + file.string() + "': " + error;
  return font;
}

std::unique_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, std::string& error) {
  auto impl = std::make_unique<Impl>();
  // Moved into place before stbtt_InitFont, which keeps a pointer to the data.
  impl->bytes = std::move(bytes);
  // Big enough for the font directory that stbtt reads before checking anything.
  if (impl->bytes.size() < 12 || stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0) < 0 ||
      !stbtt_InitFont(&impl->info, impl->bytes.data(), 0)) {
    error = "not a TrueType font";
    return nullptr;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
  impl->unitsToEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f);
  impl->ascentUnits = static_cast<float>(ascent);
  // stb gives the descent as a negative number below the baseline; it is stored positive so that
  // lineHeight() can add it.
  impl->descentUnits = static_cast<float>(-descent);
  impl->lineGapUnits = static_cast<float>(lineGap);
  if (!(impl->unitsToEm > 0.f) || ascent <= 0) {
    error = "the font's metrics are unusable";
    return nullptr;
  }
  if (!impl->indexGlyphs(bakedCharacters(), error)) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying impl_ needs the complete Impl.
Font::~Font() = default;

float Font::ascent(float size) const { return impl_->ascentUnits * impl_->scale(size); }
float Font::descent(float size) const { return impl_->descentUnits * impl_->scale(size); }

float Font::lineHeight(float size) const {
  // With 2048 units to the em, an ascent of 1900, a descent of 500 and no gap, size 20 gives 2400
  // / 2048 * 20, about 23.4.
  return (impl_->ascentUnits + impl_->descentUnits + impl_->lineGapUnits) * impl_->scale(size);
}

float Font::advance(char32_t c, float size) const {
  return static_cast<float>(impl_->glyph(c).advanceUnits) * impl_->scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  const int units = stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyph(left).index, impl_->glyph(right).index);
  return static_cast<float>(units) * impl_->scale(size);
}

// Asks about the indexed set, not the whole font: a character that bakedCharacters() does not list
// gives false even if the font has it.
bool Font::hasGlyph(char32_t c) const { return impl_->glyphs.count(c) != 0; }

std::optional<Font::AtlasGlyph> Font::atlasGlyph(char32_t c, float size, float pixelsPerUnit) const {
  // Takes the first baked size that is at least the size on screen, or the last one if none is, so
  // glyphs are shrunk where possible and not blown up. This relies on kBakedSizes rising.
  const float onScreen = size * pixelsPerUnit;
  size_t s = 0;
  while (s + 1 < kBakedSizes.size() && kBakedSizes[s] < onScreen) ++s;
  impl_->packAtlas();
  const stbtt_packedchar& p = impl_->baked[s][impl_->glyph(c).slot];
  // A space ends here, as does a glyph that was not packed. Its advance still counts in layout.
  if (p.x1 <= p.x0 || p.y1 <= p.y0) return std::nullopt;

  // Brings baked pixels to the asked size: at size 20 from a 40 pixel bake the factor is 0.5, so a
  // glyph 30 pixels wide becomes 15 units.
  const float toSize = size / kBakedSizes[s];
  const float w = static_cast<float>(impl_->atlas.width);
  const float h = static_cast<float>(impl_->atlas.height);
  AtlasGlyph g;
  // The offsets are from the pen position on the baseline, y down, so a glyph standing above the
  // baseline has a negative top.
  g.quad = {glm::vec2(p.xoff, p.yoff) * toSize, glm::vec2(p.xoff2 - p.xoff, p.yoff2 - p.yoff) * toSize};
  g.uv = {glm::vec2(p.x0 / w, p.y0 / h), glm::vec2((p.x1 - p.x0) / w, (p.y1 - p.y0) / h)};
  return g;
}

const GlyphAtlas& Font::atlas() const {
  impl_->packAtlas();
  return impl_->atlas;
}

}  // namespace ui
