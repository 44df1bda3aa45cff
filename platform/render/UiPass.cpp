/*
 * Flattens the canvases' items, in list order, into two CPU-side geometries, and notes in `runs_`
 * where the program or image has to change. Only when all items are in are both geometries
 * uploaded and the runs replayed in that same order, which matters because depth testing is off
 * and later items blend over earlier ones. Each add method appends to the run that drawWith()
 * opened or kept just before it, so that call must come first. The atlas has a texture unit of its
 * own and stays bound while images change.
 */
#include "platform/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "platform/render/ShaderSources.h"

namespace render {
namespace {

// Separate units let drawRuns() rebind images without disturbing the atlas.
constexpr GLint kImageUnit = 0;
constexpr GLint kGlyphUnit = 2;

// Goes to the shader as a float in the last component of `shape`, so these values must agree with
// the ones it tests for.
enum Kind { kColor = 0, kImage = 1, kTriangle = 3 };

// The second component of `shape`; a whole fill, or a method not listed, gives 0.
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
  auto glyphs = GlProgram::build(context, "glyphs", shaders::kGlyphVertex, shaders::kGlyphFragment, error);
  if (!glyphs) return nullptr;
  return std::unique_ptr<UiPass>(new UiPass(context, std::move(shapes), std::move(glyphs)));
}

UiPass::UiPass(const GlContextRef& context, std::unique_ptr<GlProgram> shapes, std::unique_ptr<GlProgram> glyphs)
    : context_(context), shapes_(std::move(shapes)), glyphs_(std::move(glyphs)) {
  // The position in these lists is the attribute location, so their order must match the vertex
  // shader's inputs, and each size the number of floats in the field.
  makeGeometry(shapeGeometry_, {2, 2, 2, 2, 4, 4},
               {offsetof(Vertex, position), offsetof(Vertex, local), offsetof(Vertex, halfSize), offsetof(Vertex, uv),
                offsetof(Vertex, color), offsetof(Vertex, shape)});
  makeGeometry(glyphGeometry_, {2, 2, 4, 2, 4, 4},
               {offsetof(GlyphVertex, position), offsetof(GlyphVertex, uv), offsetof(GlyphVertex, box),
                offsetof(GlyphVertex, reach), offsetof(GlyphVertex, color), offsetof(GlyphVertex, outlineColor)});
  shapesScreenSizeAt_ = shapes_->uniform("uScreenSize");
  imageAt_ = shapes_->uniform("uImage");
  glyphsScreenSizeAt_ = glyphs_->uniform("uScreenSize");
  glyphsAt_ = glyphs_->uniform("uGlyphs");
}

template <typename V>
void UiPass::makeGeometry(Geometry<V>& geometry, const std::vector<GLint>& sizes, const std::vector<size_t>& offsets) {
  glGenVertexArrays(1, &geometry.vertexArray);
  glGenBuffers(1, &geometry.vertexBuffer);
  glGenBuffers(1, &geometry.indexBuffer);
  glBindVertexArray(geometry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(V));
  for (GLuint i = 0; i < sizes.size(); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[i]));
  }
  // The index buffer's binding belongs to the vertex array, so upload() need not bind it again.
  // Unbinding the array here keeps a later index buffer binding from replacing it.
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  if (!context_.alive()) return;
  for (GLuint array : {shapeGeometry_.vertexArray, glyphGeometry_.vertexArray}) glDeleteVertexArrays(1, &array);
  for (GLuint buffer : {shapeGeometry_.vertexBuffer, shapeGeometry_.indexBuffer, glyphGeometry_.vertexBuffer,
                        glyphGeometry_.indexBuffer})
    glDeleteBuffers(1, &buffer);
  // Deleting texture 0 does nothing, so this also holds when no atlas was ever uploaded.
  glDeleteTextures(1, &atlasTexture_);
}

void UiPass::useAtlas(const ui::GlyphAtlas& atlas) {
  // An atlas is recognised by its address alone, and draw() can call this every frame at no cost
  // once it is uploaded.
  if (&atlas == uploadedAtlas_) return;
  if (atlas.pixels.empty() && atlas.bakeAgain) atlas.pixels = atlas.bakeAgain();
  // One byte per texel is required: 256 by 128 needs exactly 32768 bytes, or the upload would read
  // past the array. `uploadedAtlas_` is left as it was, so the next call tries again.
  if (atlas.width <= 0 || atlas.height <= 0 ||
      atlas.pixels.size() != static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height))
    return;
  if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Rows are tightly packed. At GL's default alignment of 4, a 101-texel row would be read as 104
  // bytes and the glyphs would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
  // There are no mipmaps, and the default minifying filter would need them for the texture to be
  // complete.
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
  // Corner radius, fill code, fill amount and kind, the same on all four corners so that
  // interpolation leaves them unchanged.
  const glm::vec4 shape(std::max(item.cornerRadius, 0.f), fillCode(item.fill), std::clamp(item.fillAmount, 0.f, 1.f),
                        textured ? kImage : kColor);
  // The UI puts uv (0,0) at the top-left; a drawn texture has its first row at the bottom.
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  addQuadIndices(shapeGeometry_);
  for (const glm::vec2& c : corners) {
    // For a rectangle at (10, 20) sized (100, 40), half is (50, 20) and the centre (60, 40), so
    // the first corner lands on (10, 20) with local (-50, -20) and uv (0, 1).
    const glm::vec2 local = c * half;
    const glm::vec2 uv((c.x + 1.f) * 0.5f, 1.f - (c.y + 1.f) * 0.5f);
    shapeGeometry_.vertices.push_back({centre + local, local, half, uv, item.color, shape});
  }
}

// Must run before the quad's vertices are pushed, since it takes the current count as the first
// one's index: with 8 vertices present it adds 8, 9, 10, 8, 10, 11. The corners have to follow in
// order round the quad.
template <typename V>
void UiPass::addQuadIndices(Geometry<V>& geometry) {
  const auto first = static_cast<uint32_t>(geometry.vertices.size());
  for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) geometry.indices.push_back(first + corner);
}

void UiPass::addGlyphs(const ui::GlyphRun& run) {
  const bool outlined = run.outline > 0.f && run.outlineColor.a > 0.f;
  const float reach = outlined ? run.outline : 0.f;
  const glm::vec4 outlineColor = outlined ? run.outlineColor : glm::vec4(0.f);
  // A pixel more than the reach, so the outline's soft edge is not cut off.
  const float grow = outlined ? std::ceil(reach) + 1.f : 0.f;
  for (const ui::GlyphQuad& q : run.quads) {
    // An empty quad would divide by zero in the next step.
    if (q.rect.size.x <= 0.f || q.rect.size.y <= 0.f) continue;
    const glm::vec2 uvPerPixel = q.uv.size / q.rect.size;
    const glm::vec4 box(q.uv.min, q.uv.max());
    // The quad and its uv grow by the same number of pixels, so the glyph keeps its place and
    // size. An outline of 1.5 grows each side by 2 + 1 = 3 pixels. The uv then runs outside the
    // glyph's own rectangle, which is why `box` carries that rectangle unchanged.
    const glm::vec2 min = q.rect.min - grow, max = q.rect.max() + grow;
    const glm::vec2 uvMin = q.uv.min - grow * uvPerPixel, uvMax = q.uv.max() + grow * uvPerPixel;
    const glm::vec2 uvReach = reach * uvPerPixel;
    addQuadIndices(glyphGeometry_);
    auto& v = glyphGeometry_.vertices;
    v.push_back({min, uvMin, box, uvReach, run.color, outlineColor});
    v.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, box, uvReach, run.color, outlineColor});
    v.push_back({max, uvMax, box, uvReach, run.color, outlineColor});
    v.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, box, uvReach, run.color, outlineColor});
  }
}

void UiPass::addTriangles(const ui::TriangleItem& triangles) {
  const glm::vec4 shape(0.f, 0.f, 1.f, kTriangle);
  const auto& v = triangles.vertices;
  // Vertices left over after the last full three are dropped: 7 make two triangles. Adding to `i`
  // rather than subtracting from the size keeps an empty list from wrapping round.
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    for (size_t corner : {i, i + 1, i + 2}) {
      // No vertex is shared, but indices are still written so that triangles can sit in the same
      // run and draw call as rectangles.
      shapeGeometry_.indices.push_back(static_cast<uint32_t>(shapeGeometry_.vertices.size()));
      shapeGeometry_.vertices.push_back({v[corner].position, {}, {}, {}, v[corner].color, shape});
    }
}

void UiPass::drawWith(bool glyphs, GLuint image) {
  // Glyph runs ignore the image, as they all read the atlas.
  if (!runs_.empty() && runs_.back().glyphs == glyphs && (glyphs || runs_.back().image == image)) return;
  // The run starts at the indices its kind has so far; its end is not stored but found in
  // drawRuns().
  runs_.push_back({glyphs, image, (glyphs ? glyphGeometry_.indices : shapeGeometry_.indices).size()});
}

template <typename V>
void UiPass::upload(const Geometry<V>& geometry) {
  if (geometry.indices.empty()) return;
  // Binding the vertex array brings its index buffer along, but not GL_ARRAY_BUFFER, which is no
  // part of that state and is bound by hand below.
  glBindVertexArray(geometry.vertexArray);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
               geometry.indices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(V)),
               geometry.vertices.data(), GL_STREAM_DRAW);
}

void UiPass::drawRuns(RenderCounters& counters) {
  upload(shapeGeometry_);
  upload(glyphGeometry_);
  // draw() leaves the glyph unit active; without this switch the first image would replace the
  // atlas there.
  glActiveTexture(GL_TEXTURE0 + kImageUnit);
  for (size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    const size_t total = (run.glyphs ? glyphGeometry_.indices : shapeGeometry_.indices).size();
    // The run ends where the next of its kind begins.
    size_t end = total;
    // Runs of the other kind are passed over because they index another buffer. With shapes from
    // 0, glyphs from 0, shapes from 12 and 18 shape indices in all, the first run covers 0 to 12
    // and the last 12 to 18.
    for (size_t next = r + 1; next < runs_.size(); ++next)
      if (runs_[next].glyphs == run.glyphs) {
        end = runs_[next].firstIndex;
        break;
      }
    // A run can be empty, for instance when all its glyph quads had no size.
    if (end == run.firstIndex) continue;
    (run.glyphs ? glyphs_ : shapes_)->use();
    glBindVertexArray(run.glyphs ? glyphGeometry_.vertexArray : shapeGeometry_.vertexArray);
    if (!run.glyphs) glBindTexture(GL_TEXTURE_2D, run.image);
    // The offset is in bytes: index 12 starts at byte 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - run.firstIndex), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.firstIndex * sizeof(uint32_t)));
    ++counters.drawCalls;
    counters.triangles += static_cast<long>((end - run.firstIndex) / 3);
  }
}

void UiPass::draw(const ui::DrawList& list, const TextureLookup& textures, RenderCounters& counters) {
  if (list.canvases.empty()) return;
  if (list.atlas) useAtlas(*list.atlas);
  shapeGeometry_.clear();
  glyphGeometry_.clear();
  runs_.clear();
  for (const ui::CanvasDrawList& canvas : list.canvases) {
    for (const ui::DrawItem& item : canvas.items) {
      if (const auto* rect = std::get_if<ui::RectItem>(&item)) {
        if (rect->rect.size.x <= 0.f || rect->rect.size.y <= 0.f) continue;
        // A flat rectangle draws the same whatever image is bound, so it joins the run it follows.
        if (rect->texture == 0) {
          // Passing the last run's own image makes drawWith() keep that run. After text, or at the
          // start, a new one opens with no image.
          drawWith(false, runs_.empty() || runs_.back().glyphs ? 0 : runs_.back().image);
          addRect(*rect, false);
          continue;
        }
        const GLuint texture = textures(rect->texture);
        // Looked up before drawWith(), so a skipped item neither opens a run nor splits one.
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
  if (runs_.empty()) return;

  // Screen space runs y down, which turns every face round: no culling here.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha adds up as coverage: 0.5 over an opaque 1 gives 0.5 + 0.5 = 1, where weighting it by
  // itself would give 0.75 and leave the target partly see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Pixels of the list's own screen; a list laid out for another size stretches to the viewport.
  const glm::vec2 laidOutFor = glm::max(list.screenSize, glm::vec2(1.f));
  // Uniforms go to the program in use, so each program is made current before its own are set.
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
