#include "platform/render/UiPass.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "platform/render/ShaderSources.h"

namespace render {
namespace {

constexpr GLint kImageUnit = 0;
constexpr GLint kGlyphUnit = 2;

enum Kind { kColor = 0, kImage = 1, kGlyph = 2, kTriangle = 3 };

float fillCode(ui::FillMethod method) {
  switch (method) {
    case ui::FillMethod::Horizontal: return 1.f;
    case ui::FillMethod::Radial: return 2.f;
    case ui::FillMethod::Whole: break;
  }
  return 0.f;
}

}  // namespace

std::unique_ptr<UiPass> UiPass::create(const GlContextRef& context, std::string& error) {
  auto shapes = GlProgram::build(context, "ui", shaders::kUiVertex, shaders::kUiFragment, error);
  if (!shapes) return nullptr;
  auto glyphs = GlProgram::build(context, "glyphs", shaders::kUiVertex, shaders::kGlyphFragment, error);
  if (!glyphs) return nullptr;
  return std::unique_ptr<UiPass>(new UiPass(context, std::move(shapes), std::move(glyphs)));
}

UiPass::UiPass(const GlContextRef& context, std::unique_ptr<GlProgram> shapes, std::unique_ptr<GlProgram> glyphs)
    : context_(context), shapes_(std::move(shapes)), glyphs_(std::move(glyphs)) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const size_t offsets[] = {offsetof(Vertex, position), offsetof(Vertex, local), offsetof(Vertex, halfSize),
                            offsetof(Vertex, uv),       offsetof(Vertex, color), offsetof(Vertex, shape)};
  const GLint sizes[] = {2, 2, 2, 2, 4, 4};
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[i]));
  }
  glBindVertexArray(0);
  shapesScreenSizeAt_ = shapes_->uniform("uScreenSize");
  imageAt_ = shapes_->uniform("uImage");
  glyphsScreenSizeAt_ = glyphs_->uniform("uScreenSize");
  glyphsAt_ = glyphs_->uniform("uGlyphs");
}

UiPass::~UiPass() {
  if (!context_.alive()) return;
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteTextures(1, &atlasTexture_);
}

void UiPass::useAtlas(const ui::GlyphAtlas& atlas) {
  if (&atlas == uploadedAtlas_) return;
  if (atlas.pixels.empty() && atlas.bakeAgain) atlas.pixels = atlas.bakeAgain();
  if (atlas.width <= 0 || atlas.height <= 0 ||
      atlas.pixels.size() != static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height))
    return;
  if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glActiveTexture(GL_TEXTURE0);
  uploadedAtlas_ = &atlas;
  // The texture holds them now; only a lost context would want them again.
  // (A fresh vector: assigning {} would empty it and keep its memory.)
  if (atlas.bakeAgain) atlas.pixels = std::vector<uint8_t>();
}

void UiPass::addRect(const ui::RectItem& item, bool textured) {
  const glm::vec2 half = item.rect.size * 0.5f;
  const glm::vec2 centre = item.rect.min + half;
  const glm::vec4 shape(std::max(item.cornerRadius, 0.f), fillCode(item.fill), std::clamp(item.fillAmount, 0.f, 1.f),
                        textured ? kImage : kColor);
  // The UI puts uv (0,0) at the top-left; a drawn texture has its first row at the bottom.
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  addQuadIndices();
  for (const glm::vec2& c : corners) {
    const glm::vec2 local = c * half;
    const glm::vec2 uv((c.x + 1.f) * 0.5f, 1.f - (c.y + 1.f) * 0.5f);
    pending_.push_back({centre + local, local, half, uv, item.color, shape});
  }
}

void UiPass::addQuadIndices() {
  const auto first = static_cast<uint32_t>(pending_.size());
  for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + corner);
}

void UiPass::addGlyphs(const ui::GlyphRun& run) {
  const glm::vec4 shape(0.f, 0.f, 1.f, kGlyph);
  for (const ui::GlyphQuad& q : run.quads) {
    addQuadIndices();
    const glm::vec2 min = q.rect.min, max = q.rect.max();
    const glm::vec2 uvMin = q.uv.min, uvMax = q.uv.max();
    pending_.push_back({min, {}, {}, uvMin, run.color, shape});
    pending_.push_back({{max.x, min.y}, {}, {}, {uvMax.x, uvMin.y}, run.color, shape});
    pending_.push_back({max, {}, {}, uvMax, run.color, shape});
    pending_.push_back({{min.x, max.y}, {}, {}, {uvMin.x, uvMax.y}, run.color, shape});
  }
}

void UiPass::addTriangles(const ui::TriangleItem& triangles) {
  const glm::vec4 shape(0.f, 0.f, 1.f, kTriangle);
  const auto& v = triangles.vertices;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    for (size_t corner : {i, i + 1, i + 2}) {
      indices_.push_back(static_cast<uint32_t>(pending_.size()));
      pending_.push_back({v[corner].position, {}, {}, {}, v[corner].color, shape});
    }
}

void UiPass::drawWith(bool glyphs, GLuint image) {
  if (!runs_.empty() && runs_.back().glyphs == glyphs && (glyphs || runs_.back().image == image)) return;
  runs_.push_back({glyphs, image, indices_.size()});
}

void UiPass::drawRuns(RenderCounters& counters) {
  if (indices_.empty()) return;
  glBindVertexArray(vertexArray_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)), pending_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0 + kImageUnit);
  for (size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    const size_t end = r + 1 < runs_.size() ? runs_[r + 1].firstIndex : indices_.size();
    if (end == run.firstIndex) continue;
    (run.glyphs ? glyphs_ : shapes_)->use();
    if (!run.glyphs) glBindTexture(GL_TEXTURE_2D, run.image);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - run.firstIndex), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.firstIndex * sizeof(uint32_t)));
    ++counters.drawCalls;
    counters.triangles += static_cast<long>((end - run.firstIndex) / 3);
  }
}

void UiPass::draw(const ui::DrawList& list, const TextureLookup& textures, RenderCounters& counters) {
  if (list.canvases.empty()) return;
  if (list.atlas) useAtlas(*list.atlas);
  pending_.clear();
  indices_.clear();
  runs_.clear();
  for (const ui::CanvasDrawList& canvas : list.canvases) {
    for (const ui::DrawItem& item : canvas.items) {
      if (const auto* rect = std::get_if<ui::RectItem>(&item)) {
        if (rect->rect.size.x <= 0.f || rect->rect.size.y <= 0.f) continue;
        // A flat rectangle draws the same whatever image is bound, so it joins the run it follows.
        if (rect->texture == 0) {
          drawWith(false, runs_.empty() || runs_.back().glyphs ? 0 : runs_.back().image);
          addRect(*rect, false);
          continue;
        }
        const GLuint texture = textures(rect->texture);
        if (!texture) continue;
        drawWith(false, texture);
        addRect(*rect, true);
      } else if (const auto* run = std::get_if<ui::GlyphRun>(&item)) {
        drawWith(true, 0);
        addGlyphs(*run);
      } else if (const auto* triangles = std::get_if<ui::TriangleItem>(&item)) {
        drawWith(false, runs_.empty() || runs_.back().glyphs ? 0 : runs_.back().image);
        addTriangles(*triangles);
      }
    }
  }
  if (indices_.empty()) return;

  // Screen space runs y down, which turns every face round: no culling here.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Pixels of the list's own screen; a list laid out for another size stretches to the viewport.
  const glm::vec2 laidOutFor = glm::max(list.screenSize, glm::vec2(1.f));
  shapes_->use();
  glUniform2f(shapesScreenSizeAt_, laidOutFor.x, laidOutFor.y);
  glUniform1i(imageAt_, kImageUnit);
  glyphs_->use();
  glUniform2f(glyphsScreenSizeAt_, laidOutFor.x, laidOutFor.y);
  glUniform1i(glyphsAt_, kGlyphUnit);
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);

  drawRuns(counters);

  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace render
