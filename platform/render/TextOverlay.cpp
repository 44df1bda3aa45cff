/*
 * Turns each string into flat triangles through stb_easy_font and draws them in pixel coordinates
 * over a translucent panel. The constructor records the vertex layout once. Each draw builds the
 * panel and glyph corners on the CPU, then sends both lists in turn through one streaming buffer,
 * so the panel must go first to lie under the text. The blend, cull and depth switches are left in
 * a fixed state afterwards, whatever they were before.
 */
#include "platform/render/TextOverlay.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

#include "platform/render/ShaderSources.h"

namespace render {
namespace {

// Pixels per font unit. The line height is in font units, so lines stand 12 * 2 = 24 pixels apart,
// while the margin is already in pixels.
constexpr float kScale = 2.f;
constexpr float kLineHeight = 12.f;
constexpr float kMargin = 8.f;

// stb_easy_font's vertex: position, then a colour we do not use.
struct EasyFontVertex {
  // The print call writes raw 16-byte vertices into an array of these, so size and field order
  // must match the library's.
  float x, y, z;
  unsigned char color[4];
};

// Two triangles sharing the diagonal from `a` to `b`, which are opposite corners.
void addRect(std::vector<glm::vec2>& out, glm::vec2 a, glm::vec2 b) {
  out.insert(out.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
}

}  // namespace

std::unique_ptr<TextOverlay> TextOverlay::create(const GlContextRef& context, std::string& error) {
  auto program = GlProgram::build(context, "overlay", shaders::kFlatVertex, shaders::kFlatFragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<TextOverlay>(new TextOverlay(context, std::move(program)));
}

TextOverlay::TextOverlay(const GlContextRef& context, std::unique_ptr<GlProgram> program)
    : context_(context), program_(std::move(program)) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  screenSizeAt_ = program_->uniform("uScreenSize");
  colorAt_ = program_->uniform("uColor");
}

TextOverlay::~TextOverlay() {
  // With the context gone its objects went too, and there is nothing left to call GL on.
  if (!context_.alive()) return;
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

void TextOverlay::draw(const std::vector<std::string>& lines, const glm::ivec2& screenSize, RenderCounters& counters) {
  if (lines.empty()) return;
  std::vector<glm::vec2> glyphs;
  float widest = 0.f;
  std::vector<EasyFontVertex> quads(4096);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i];
    // The font has glyphs for printable ASCII only and indexes its table by the byte.
    for (char& ch : text)
      if (ch < 32 || ch > 126) ch = '?';
    widest = std::max(widest, static_cast<float>(stb_easy_font_width(text.data())));
    // 4096 vertices hold 1024 quads, refilled for each line; the library stops at the buffer's
    // end, so a longer line is cut short.
    const int count = stb_easy_font_print(0.f, static_cast<float>(i) * kLineHeight, text.data(), nullptr,
                                          quads.data(), static_cast<int>(quads.size() * sizeof(EasyFontVertex)));
    for (int q = 0; q < count; ++q) {
      const EasyFontVertex* v = &quads[static_cast<size_t>(q) * 4];
      const glm::vec2 origin(kMargin * 2.f);
      // Corners 0 and 2 of a quad are opposite each other, which is enough to rebuild it as a
      // rectangle.
      const glm::vec2 a = origin + glm::vec2(v[0].x, v[0].y) * kScale;
      const glm::vec2 c = origin + glm::vec2(v[2].x, v[2].y) * kScale;
      addRect(glyphs, a, c);
    }
  }
  std::vector<glm::vec2> panel;
  // Text starts at 16 pixels, leaving 8 inside the panel's edge. Three lines end at 16 + 72 = 88
  // and the panel at 24 + 72 = 96.
  addRect(panel, glm::vec2(kMargin),
          glm::vec2(kMargin * 3.f + widest * kScale, kMargin * 3.f + static_cast<float>(lines.size()) * kLineHeight * kScale));

  // Screen space runs y down, which turns every face round: no culling here.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_->use();
  glUniform2f(screenSizeAt_, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
  drawTriangles(panel, {0.f, 0.f, 0.f, 0.6f}, counters);
  drawTriangles(glyphs, {1.f, 1.f, 0.6f, 1.f}, counters);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void TextOverlay::drawTriangles(const std::vector<glm::vec2>& corners, const glm::vec4& color,
                                RenderCounters& counters) {
  // Expects the overlay program in use with its screen size set, as draw() does.
  if (corners.empty()) return;
  glUniform4fv(colorAt_, 1, glm::value_ptr(color));
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
  ++counters.drawCalls;
  counters.triangles += static_cast<long>(corners.size() / 3);
}

}  // namespace render
