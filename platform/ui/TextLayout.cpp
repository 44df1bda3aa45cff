/*
 * Turns UTF-8 text into aligned lines and placed glyph quads. The text is decoded and normalised
 * once, then cut into index spans over that one string, which measuring, encoding and glyph
 * placing all share. The block's height must be known before the first baseline can be set, so all
 * breaking is done before any line is placed.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Utf8.h"

namespace ui {
namespace {

struct LineSpan {
  size_t begin;
  size_t end;
};

// Tabs read as spaces and carriage returns (files written on Windows) vanish.
std::u32string normalised(std::string_view text) {
  std::u32string out;
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'\r') continue;
    out.push_back(c == U'\t' ? U' ' : c);
  }
  return out;
}

float spanWidth(const Font& font, const std::u32string& s, LineSpan span, float size) {
  float width = 0.f;
  for (size_t i = span.begin; i < span.end; ++i) {
    // Kerning counts only between characters of the same span, so a line's first character owes
    // nothing to the one before the break. The pen in layoutText advances by the same rule, which
    // keeps widths and glyphs in step.
    if (i > span.begin) width += font.kerning(s[i - 1], s[i], size);
    width += font.advance(s[i], size);
  }
  return width;
}

// Greedy breaking of one paragraph [begin, end) to `maxWidth`. Only a glyph
// that is not a space can overflow, so spaces at a break hang past the edge
// and are dropped; every line takes at least one character.
void breakParagraph(const Font& font, const std::u32string& s, LineSpan paragraph, float size, float maxWidth,
                    std::vector<LineSpan>& lines) {
  // With every character 10 wide, no kerning and maxWidth 45, "the cat sat" reaches 40 after the
  // first space, and 'c' would make 50. The line ends at the space as "the", and the next starts
  // at 'c'.
  size_t start = paragraph.begin;
  do {
    float width = 0.f;
    size_t lastSpace = std::u32string::npos;
    size_t i = start;
    for (; i < paragraph.end; ++i) {
      float step = font.advance(s[i], size);
      if (i > start) step += font.kerning(s[i - 1], s[i], size);
      // The i > start test lets the first character in however narrow the box is, so each round
      // moves on and the loop ends.
      if (s[i] != U' ' && i > start && width + step > maxWidth) break;
      if (s[i] == U' ') lastSpace = i;
      width += step;
    }
    size_t end = i;
    // A space at the very start of the line is no place to break, as that would leave an empty
    // line; the word is then cut at i instead.
    if (i < paragraph.end && lastSpace != std::u32string::npos && lastSpace > start) end = lastSpace;
    size_t trimmed = end;
    // Spaces are trimmed only where a wrap happened; those ending the paragraph stay and count
    // towards the line's width.
    if (i < paragraph.end)
      while (trimmed > start && s[trimmed - 1] == U' ') --trimmed;
    lines.push_back({start, trimmed});
    start = end;
    if (i < paragraph.end)
      while (start < paragraph.end && s[start] == U' ') ++start;
  } while (start < paragraph.end);
}

std::vector<LineSpan> breakLines(const Font& font, const std::u32string& s, const TextStyle& style, float maxWidth) {
  std::vector<LineSpan> lines;
  size_t begin = 0;
  while (true) {
    const size_t newline = s.find(U'\n', begin);
    const size_t end = newline == std::u32string::npos ? s.size() : newline;
    // An empty paragraph still yields an empty span, so blank lines keep their height, empty text
    // has one line and a final '\n' adds another.
    if (style.wrap && end > begin)
      breakParagraph(font, s, {begin, end}, style.size, maxWidth, lines);
    else
      lines.push_back({begin, end});
    if (newline == std::u32string::npos) return lines;
    begin = newline + 1;
  }
}

float alignedOffset(float space, float used, HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left:
      return 0.f;
    case HorizontalAlign::Centre:
      // Negative when the content is larger than the space, which makes it overhang equally on
      // both sides.
      return (space - used) * 0.5f;
    case HorizontalAlign::Right:
      return space - used;
  }
  return 0.f;
}

float alignedOffset(float space, float used, VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top:
      return 0.f;
    case VerticalAlign::Middle:
      return (space - used) * 0.5f;
    case VerticalAlign::Bottom:
      return space - used;
  }
  return 0.f;
}

}  // namespace

TextLayout layoutText(const Font& font, std::string_view text, const TextStyle& style, glm::vec2 box,
                      float pixelsPerUnit) {
  const std::u32string s = normalised(text);
  const float size = style.size;
  const std::vector<LineSpan> spans = breakLines(font, s, style, box.x);

  TextLayout layout;
  const float lineHeight = font.lineHeight(size);
  layout.size.y = lineHeight * static_cast<float>(spans.size());
  const float top = alignedOffset(box.y, layout.size.y, style.vertical);
  for (size_t n = 0; n < spans.size(); ++n) {
    const LineSpan span = spans[n];
    TextLine line;
    line.text = encodeUtf8(std::u32string_view(s).substr(span.begin, span.end - span.begin));
    line.width = spanWidth(font, s, span, size);
    line.x = alignedOffset(box.x, line.width, style.horizontal);
    line.baseline = top + lineHeight * static_cast<float>(n) + font.ascent(size);
    layout.size.x = std::max(layout.size.x, line.width);

    float pen = line.x;
    for (size_t i = span.begin; i < span.end; ++i) {
      if (i > span.begin) pen += font.kerning(s[i - 1], s[i], size);
      // A character without an atlas glyph draws nothing, but the pen still advances past it
      // below.
      if (auto glyph = font.atlasGlyph(s[i], size, pixelsPerUnit)) {
        glyph->quad.min += glm::vec2(pen, line.baseline);
        layout.glyphs.push_back({glyph->quad, glyph->uv});
      }
      pen += font.advance(s[i], size);
    }
    layout.lines.push_back(std::move(line));
  }
  return layout;
}

glm::vec2 measureText(const Font& font, std::string_view text, float size) {
  TextStyle style;
  style.size = size;
  // Wrapping must be off: against the zero-width box below it would break between characters. The
  // zero box otherwise affects only positions, which are thrown away here.
  style.wrap = false;
  return layoutText(font, text, style, glm::vec2(0.f)).size;
}

}  // namespace ui
