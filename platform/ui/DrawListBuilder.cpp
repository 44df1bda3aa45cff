/*
 * Walks the laid-out canvases in their given order and turns the images and texts on each element
 * into draw items. Each element's tint combines its control's state with the alpha of its canvas
 * groups, and addImage() and addText() multiply it into their colours. Element rectangles arrive
 * in screen pixels, while corner radii, outlines and text layout are in reference units, so the
 * canvas scale is applied to those here.
 */
#include "platform/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ShapeTriangles.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace ui {
namespace {

glm::vec4 tintOf(const engine::SceneObject& object) {
  // The first control that is on tints the object.
  glm::vec4 tint(1.f);
  bool tinted = false;
  object.forEachComponent<const Selectable>([&](const Selectable& s) {
    if (tinted || !s.isActiveAndEnabled()) return;
    tint = s.tint();
    tinted = true;
  });
  return tint;
}

void addImage(const Image& image, const Rect& rect, float scale, glm::vec4 tint, std::vector<DrawItem>& items) {
  const glm::vec4 color = image.color() * tint;
  if (color.a <= 0.f) return;
  // A shape replaces the rectangle altogether: corner radius, fill and texture are not used for
  // it.
  if (image.shape()) {
    items.emplace_back(shapeTriangles(*image.shape(), rect, color));
    return;
  }
  RectItem item;
  item.color = color;
  item.rect = rect;
  // The radius is scaled to pixels, then capped so that opposite corners cannot overlap: 16 units
  // at scale 2 is 32, but a 200x40 pixel rectangle holds it to 20.
  item.cornerRadius = std::min(image.cornerRadius() * scale, std::min(rect.size.x, rect.size.y) * 0.5f);
  item.fill = image.fillMethod();
  item.fillAmount = image.fillAmount();
  item.texture = image.texture();
  items.emplace_back(item);
}

void appendGlyphs(const TextLayout& layout, const Rect& rect, float scale, std::vector<GlyphQuad>& quads) {
  for (const PlacedGlyph& g : layout.glyphs) {
    // Whole pixels keep the glyphs as sharp as the atlas has them.
    const glm::vec2 at = glm::round(rect.min + g.quad.min * scale);
    quads.push_back({{at, g.quad.size * scale}, g.uv});
  }
}

void addText(const Text& text, const Rect& rect, float scale, glm::vec4 tint, const Font& font,
             std::vector<DrawItem>& items) {
  const glm::vec4 color = text.color() * tint;
  // Text with a transparent fill is dropped along with its outline.
  if (text.text().empty() || color.a <= 0.f) return;
  // Dividing by the scale takes the pixel rectangle back to reference units for layout;
  // appendGlyphs() multiplies the result up again.
  const TextLayout layout = layoutText(font, text.text(), text.style(), rect.size / scale, scale);
  if (layout.glyphs.empty()) return;
  GlyphRun run{color, {}, 0.f, {}};
  const float outline = text.outlineWidth() * scale;
  // The outline takes just the tint's alpha, so it fades with the text but keeps its own colour
  // when a control's state tints the fill.
  const glm::vec4 outlineColor = text.outlineColor() * glm::vec4(1.f, 1.f, 1.f, tint.a);
  if (outline > 0.f && outlineColor.a > 0.f) {
    run.outlineColor = outlineColor;
    run.outline = outline;
  }
  appendGlyphs(layout, rect, scale, run.quads);
  items.emplace_back(std::move(run));
}

}  // namespace

DrawList buildDrawList(const std::vector<CanvasLayout>& canvases, const Font& font, glm::vec2 screen) {
  DrawList list;
  list.screenSize = screen;
  list.atlas = &font.atlas();
  for (const CanvasLayout& canvas : canvases) {
    CanvasDrawList& out = list.canvases.emplace_back();
    out.name = canvas.canvas->object().name();
    out.sortOrder = canvas.canvas->sortOrder();
    for (const LaidOutElement& element : canvas.elements) {
      const glm::vec4 tint = tintOf(*element.object) * glm::vec4(1.f, 1.f, 1.f, element.alpha);
      // Images are added before texts, so a label lies over an image on the same object whichever
      // component comes first.
      element.object->forEachComponent<const Image>([&](const Image& image) {
        if (image.isActiveAndEnabled()) addImage(image, element.rect, canvas.scale, tint, out.items);
      });
      element.object->forEachComponent<const Text>([&](const Text& text) {
        if (text.isActiveAndEnabled()) addText(text, element.rect, canvas.scale, tint, font, out.items);
      });
    }
  }
  return list;
}

}  // namespace ui
