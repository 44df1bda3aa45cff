/*
 * Checks the path from bytes to glyphs: UTF-8 decoding, line breaking and alignment, and the
 * font's baked atlas. The layout tests share one font and take expected widths and heights from
 * measureText and the font's own metrics, so the expectations follow the font's design rather than
 * fixed numbers. The decoding and font tests check the lower steps directly, including malformed
 * bytes and files that are not fonts.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiWorld.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::UiWorld;
using ui::HorizontalAlign;
using ui::TextStyle;
using ui::VerticalAlign;

const ui::Font& font() { return UiWorld::font(); }

std::vector<std::string> lineTexts(const ui::TextLayout& layout) {
  std::vector<std::string> texts;
  for (const auto& line : layout.lines) texts.push_back(line.text);
  return texts;
}

TextStyle style(float size, bool wrap = true) {
  TextStyle s;
  s.size = size;
  s.wrap = wrap;
  return s;
}

TEST(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpacesToTheWidth) {
  const float wordWidth = ui::measureText(font(), "coins", 32.f).x;
  const float lineHeight = font().lineHeight(32.f);
  struct Case {
    std::string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // A newline at the end opens one more empty line, and an empty string still has one line. Two
  // and a half word widths hold two words and a space but not three words; with wrapping off the
  // same width is ignored. At width 0 a line still takes one character, as otherwise the text
  // could not be used up.
  const std::vector<Case> cases = {
      {"Level 1\nStars 3", 1000.f, true, {"Level 1", "Stars 3"}},
      {"a\n\nb\n", 1000.f, true, {"a", "", "b", ""}},
      {"a\r\nb", 1000.f, true, {"a", "b"}},
      {"coins coins coins", wordWidth * 2.5f, true, {"coins coins", "coins"}},
      {"coins    coins", wordWidth * 1.5f, true, {"coins", "coins"}},  // spaces at a break vanish
      {"coins coins coins", wordWidth * 2.5f, false, {"coins coins coins"}},
      {"ab", 0.f, true, {"a", "b"}},  // every line takes a character
      {"", 100.f, true, {""}},
  };
  for (const Case& c : cases) {
    const ui::TextLayout layout = ui::layoutText(font(), c.text, style(32.f, c.wrap), {c.width, 500.f});
    EXPECT_EQ(lineTexts(layout), c.lines) << c.text;
    EXPECT_NEAR(layout.size.y, lineHeight * static_cast<float>(c.lines.size()), 1e-3f) << c.text;
    // Lines may be wider than the box when wrapping is off or the width is 0, so those cases are
    // left out.
    if (c.wrap && c.width > 0.f) {
      for (const auto& line : layout.lines) EXPECT_LE(line.width, c.width) << line.text;
    }
  }
}

TEST(TextLayoutTest, BrokenWordKeepsTheLongestPrefixThatFits) {
  // The extra 0.01 keeps rounding from pushing a prefix of exactly this width over the limit.
  const float box = ui::measureText(font(), "coinsco", 32.f).x + 0.01f;
  const ui::TextLayout layout = ui::layoutText(font(), "coinscoins", style(32.f), {box, 100.f});
  EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"coinsco", "ins"}));
}

TEST(TextLayoutTest, AlignsEachLineAndTheBlockInTheBox) {
  const glm::vec2 box(600.f, 300.f);
  const float wide = ui::measureText(font(), "Wider line", 40.f).x;
  const float narrow = ui::measureText(font(), "Short", 40.f).x;
  const float block = font().lineHeight(40.f) * 2.f;
  const float ascent = font().ascent(40.f);
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float wideX, narrowX, firstBaseline;
  };
  // The space left beside a line or around the block goes before it in full, by half or not at
  // all. Each line is placed by its own width, and the first baseline lies one ascent below the
  // block's top.
  const std::vector<Case> cases = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0.f, 0.f, ascent},
      {HorizontalAlign::Centre, VerticalAlign::Middle, (600.f - wide) / 2, (600.f - narrow) / 2,
       (300.f - block) / 2 + ascent},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 600.f - wide, 600.f - narrow, 300.f - block + ascent},
  };
  for (const Case& c : cases) {
    TextStyle s = style(40.f);
    s.horizontal = c.h;
    s.vertical = c.v;
    const ui::TextLayout layout = ui::layoutText(font(), "Wider line\nShort", s, box);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].x, c.wideX, 1e-3f);
    EXPECT_NEAR(layout.lines[1].x, c.narrowX, 1e-3f);
    EXPECT_NEAR(layout.lines[0].baseline, c.firstBaseline, 1e-3f);
    EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, font().lineHeight(40.f), 1e-3f);
    // The glyphs sit on their line: the first ink starts near the line's left end.
    ASSERT_FALSE(layout.glyphs.empty());
    // A glyph's ink may start a little beside the line's left end; a fifth of the size, 8 units,
    // is allowed.
    EXPECT_NEAR(layout.glyphs.front().quad.min.x, c.wideX, 40.f * 0.2f);
    // y grows downward, so the first letter's quad must begin above the baseline and reach down to
    // within one unit of it.
    EXPECT_LT(layout.glyphs.front().quad.min.y, c.firstBaseline);
    EXPECT_GT(layout.glyphs.front().quad.max().y, c.firstBaseline - 1.f);
  }
}

TEST(TextLayoutTest, MeasuredWidthGrowsWithTheStringAndTheSize) {
  float previous = 0.f;
  for (const char* text : {"X", "X3", "X30", "X300", "X300 coins"}) {
    const float width = ui::measureText(font(), text, 32.f).x;
    EXPECT_GT(width, previous) << text;
    previous = width;
  }
  // Doubling the size doubles the width, so measuring must not snap to the baked sizes.
  EXPECT_NEAR(ui::measureText(font(), "X300", 64.f).x, 2.f * ui::measureText(font(), "X300", 32.f).x, 1e-2f);
  // The widest line decides the width; spaces count.
  EXPECT_FLOAT_EQ(ui::measureText(font(), "ab\nabcd", 32.f).x, ui::measureText(font(), "abcd", 32.f).x);
  EXPECT_GT(ui::measureText(font(), "a b", 32.f).x, ui::measureText(font(), "ab", 32.f).x);
}

TEST(TextLayoutTest, GlyphsComeFromTheBakedSizeThatMatchesTheScreen) {
  // The same layout whatever the screen; only the atlas region changes.
  const ui::TextLayout small = ui::layoutText(font(), "A", style(32.f), {200.f, 100.f}, 0.5f);
  const ui::TextLayout large = ui::layoutText(font(), "A", style(32.f), {200.f, 100.f}, 4.f);
  ASSERT_EQ(small.glyphs.size(), 1u);
  ASSERT_EQ(large.glyphs.size(), 1u);
  EXPECT_NEAR(small.glyphs[0].quad.size.y, large.glyphs[0].quad.size.y, 2.f);
  // 16 and 128 pixels on screen are baked sizes: one atlas pixel per screen pixel.
  const float atlasPixels = static_cast<float>(font().atlas().height);
  // uv is a fraction of the atlas, so times the atlas height it is in atlas pixels; the quad is in
  // layout units, and times 0.5 it is in screen pixels.
  EXPECT_NEAR(small.glyphs[0].uv.size.y * atlasPixels, small.glyphs[0].quad.size.y * 0.5f, 1e-3f);
  EXPECT_NEAR(large.glyphs[0].uv.size.y * atlasPixels, large.glyphs[0].quad.size.y * 4.f, 1e-3f);
}

TEST(TextLayoutTest, UnknownCharactersAndBadBytesDrawAsTheFallback) {
  EXPECT_TRUE(font().hasGlyph(U'é'));
  EXPECT_TRUE(font().hasGlyph(U'\u2605'));
  EXPECT_FALSE(font().hasGlyph(U'\u4E2D'));
  const float fallback = ui::measureText(font(), "?", 32.f).x;
  // Three bytes that form one character give one fallback glyph, not three. The lone invalid byte
  // below also gives one.
  EXPECT_FLOAT_EQ(ui::measureText(font(), "\xE4\xB8\xAD", 32.f).x, fallback);  // a CJK character
  EXPECT_FLOAT_EQ(ui::measureText(font(), "\xFF", 32.f).x, fallback);
  EXPECT_EQ(ui::layoutText(font(), "caf\xC3\xA9", style(32.f), {500.f, 50.f}).lines[0].text, "café");
}

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadByte) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  // In these cases each byte of a bad sequence gets its own U+FFFD, so the surrogate's three bytes
  // give three. In the last case the good letters on both sides survive, and z can follow the
  // escape directly since it is not a hex digit.
  const std::vector<Case> cases = {
      {"X3 \xC3\xA9\xE2\x98\x85\xF0\x9F\x9A\x97", U"X3 é★🚗"},
      {"\xC3", U"\uFFFD"},                                // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"a\x80z", U"a\uFFFDz"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::decodeUtf8(c.bytes), c.decoded) << c.bytes;
  EXPECT_EQ(ui::encodeUtf8(U"X3 é★🚗"), "X3 \xC3\xA9\xE2\x98\x85\xF0\x9F\x9A\x97");
}

TEST(FontTest, MissingOrBadFontFilesGiveAClearError) {
  testing_support::TempDir dir;
  std::string error;
  // The folder exists, so what is absent is the file itself; the message has to name it and give
  // the system's reason.
  EXPECT_EQ(ui::Font::load(dir.path() / "absent.ttf", error), nullptr);
  EXPECT_NE(error.find("absent.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;

  // Cleared so that text from the load before cannot satisfy the check.
  error.clear();
  EXPECT_EQ(ui::Font::load(dir.path(), error), nullptr) << "a folder loaded as a font";
  EXPECT_FALSE(error.empty());

  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{},
        std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}}) {
    error.clear();
    EXPECT_EQ(ui::Font::fromBytes(bytes, error), nullptr);
    EXPECT_EQ(error, "not a TrueType font");
  }
}

TEST(FontTest, TheAtlasHoldsEveryBakedSize) {
  const ui::GlyphAtlas& atlas = font().atlas();
  ASSERT_EQ(atlas.width, ui::Font::kAtlasWidth);
  ASSERT_EQ(atlas.height, ui::Font::kAtlasHeight);
  // One value per pixel, stored row by row, as the index y * width + x below relies on.
  ASSERT_EQ(atlas.pixels.size(), static_cast<size_t>(atlas.width) * atlas.height);
  for (float pixels : ui::Font::kBakedSizes) {
    const auto glyph = font().atlasGlyph(U'W', pixels, 1.f);
    ASSERT_TRUE(glyph) << pixels;
    // Some ink inside the glyph's atlas region.
    const int x0 = static_cast<int>(glyph->uv.min.x * atlas.width),
              y0 = static_cast<int>(glyph->uv.min.y * atlas.height);
    const int x1 = static_cast<int>(glyph->uv.max().x * atlas.width),
              y1 = static_cast<int>(glyph->uv.max().y * atlas.height);
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += atlas.pixels[static_cast<size_t>(y) * atlas.width + x] > 128;
    // More than a tenth of the region has to hold values above 128, so a blank region fails.
    EXPECT_GT(ink, (x1 - x0) * (y1 - y0) / 10) << pixels;
  }
  EXPECT_FALSE(font().atlasGlyph(U' ', 32.f, 1.f)) << "a space has no ink to draw";
}

// The renderer drops the pixels once they are in a texture, and asks for them
// again after a lost context: they must come back the same, glyph for glyph.
TEST(FontTest, TheAtlasBakesTheSamePixelsAgain) {
  const ui::GlyphAtlas& atlas = font().atlas();
  ASSERT_TRUE(atlas.bakeAgain);
  // Taken before baking, so that a bake which moved the glyph would show up in the comparison.
  const auto before = font().atlasGlyph(U'W', 32.f, 1.f);
  EXPECT_EQ(atlas.bakeAgain(), atlas.pixels);
  const auto after = font().atlasGlyph(U'W', 32.f, 1.f);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->uv.min, before->uv.min) << "baking again moves no glyph";
}

}  // namespace
