/*
 * Decides which world labels show and then spreads them out so that they do not cover each other.
 * The labels are gathered at start; every late update switches their canvases on or off, and the
 * draw step repeats that with a list to fill, then sorts and places what is on it. Blocks are
 * measured relative to a label's point in the canvas's reference units, while points and anchors
 * are fractions of the canvas, so sizes are multiplied in and divided out. Y grows downwards:
 * climbing means subtracting.
 */
#include "race/LabelLayout.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/WorldLabel.h"

namespace race {
namespace {

// A glyph of the UI's font is about this wide for its size, on average.
constexpr float kGlyphWidth = 0.58f;

// How wide a text's longest line is, nearly: the label's rectangle is often wider.
float textWidth(const ui::Text& text) {
  // Counts bytes between line breaks, not glyphs. "P1\nLeader" gives 6, which at size 20 makes 6 *
  // 20 * 0.58 = 69.6, plus the outline on both sides.
  size_t longest = 0, start = 0;
  const std::string& s = text.text();
  for (size_t end = s.find('\n'); ; end = s.find('\n', start)) {
    longest = std::max(longest, (end == std::string::npos ? s.size() : end) - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return static_cast<float>(longest) * text.style().size * kGlyphWidth + 2.f * text.outlineWidth();
}

// What a label's element shows, found in one pass over its components: a
// layout walks every element of every label on screen each frame.
struct ElementParts {
  const ui::RectTransform* place = nullptr;
  const ui::Text* text = nullptr;  // the first
  bool image = false;
  bool drawn = false;  // an image or a text that shows
};

// Tells images from texts by cast. A fully transparent or disabled graphic, or an empty text, does
// not count as drawn, so it takes no room in the layout.
ElementParts partsOf(const engine::SceneObject& element) {
  ElementParts parts;
  for (const auto& c : element.components()) {
    if (!c->alive()) continue;
    if (const auto* graphic = dynamic_cast<const ui::Graphic*>(c.get())) {
      const bool shows = graphic->isActiveAndEnabled() && graphic->color().a > 0.f;
      if (dynamic_cast<const ui::Image*>(graphic)) {
        parts.image = true;
        parts.drawn = parts.drawn || shows;
      } else if (const auto* text = dynamic_cast<const ui::Text*>(graphic)) {
        if (!parts.text) parts.text = text;
        parts.drawn = parts.drawn || (shows && !text->text().empty());
      }
    } else if (!parts.place) {
      parts.place = dynamic_cast<const ui::RectTransform*>(c.get());
    }
  }
  return parts;
}

}  // namespace

void LabelLayout::onStart() {
  labels_.clear();
  for (engine::SceneObject* object : engine().activeObjects())
    if (WorldLabel* label = object->getComponent<WorldLabel>()) labels_.emplace_back(label);
  // Runs parallel to labels_: entry i of each belongs to the same label, so the two must keep the
  // same length.
  canvases_.assign(labels_.size(), {});
}

const render::Camera* LabelLayout::mainCamera() {
  const render::Camera* kept = camera_.get();
  if (kept && kept->isActiveAndEnabled()) return kept;
  // Looked up again only when the kept one is gone: a lookup walks the whole scene.
  engine::SceneObject* tagged = engine().findWithTag(render::Camera::kMainCameraTag);
  camera_.reset(tagged ? tagged->getComponent<render::Camera>() : nullptr);
  return camera_.get();
}

LabelLayout::Block LabelLayout::blockOf(const WorldLabel& label) {
  // Starts inside out. A label with nothing drawn stays that way, and then both the ceiling test
  // and every overlap test come out false for it.
  Block block{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const engine::SceneObject* element : label.object().children()) {
    if (!element->activeInHierarchy()) continue;
    const ElementParts parts = partsOf(*element);
    const ui::RectTransform* place = parts.place;
    if (!place || !parts.drawn) continue;
    glm::vec2 size = place->size();
    // Narrows only a text without an image, since an image fills its whole rectangle.
    if (parts.text && !parts.image) size.x = std::min(size.x, textWidth(*parts.text));
    // Uses the full rectangle, not the narrowed size, so a narrowed text stays centred in it. With
    // pivot y 1 and height 20, the centre lies 10 above the position.
    const glm::vec2 centre = place->position() + (glm::vec2(0.5f) - place->pivot()) * place->size();
    block.min = glm::min(block.min, centre - size * 0.5f);
    block.max = glm::max(block.max, centre + size * 0.5f);
  }
  return block;
}

void LabelLayout::showOrHide(const glm::vec2& window, std::vector<Shown>* shown) {
  const engine::SceneObject* with = shownWith.get();
  const bool hidden = with && !with->activeInHierarchy();
  // With no camera, whether because shownWith is inactive or none is found, each label below gets
  // no spot and its canvas is switched off.
  const render::Camera* camera = hidden ? nullptr : mainCamera();
  const float aspect = window.y > 0.f ? window.x / window.y : 1.f;
  const glm::mat4 viewProjection = camera ? camera->projectionMatrix(aspect) * camera->viewMatrix() : glm::mat4(1.f);
  for (size_t i = 0; i < labels_.size(); ++i) {
    WorldLabel* label = labels_[i].get();
    if (!label || !label->isActiveAndEnabled()) continue;
    auto* canvas = canvases_[i].on(label->object());
    if (!canvas) continue;
    const std::optional<WorldLabel::Spot> at = camera ? label->screenSpot(*camera, viewProjection) : std::nullopt;
    canvas->setEnabled(at.has_value());
    if (at && shown)
      shown->push_back({label, canvas, *at, glm::vec2(at->x, at->top),
                        glm::distance(label->transform().position(), camera->transform().position())});
  }
}

void LabelLayout::onLateUpdate() { showOrHide(engine().service<input::Input>().windowSize(), nullptr); }

void LabelLayout::onPrepareDraw() {
  const glm::vec2 window = engine().service<input::Input>().windowSize();
  std::vector<Shown> shown;
  showOrHide(window, &shown);
  // The foremost labels must come first: the others are tested against `front`, which has to be
  // complete by then. The stable sort keeps labels at equal distance in list order, so they do not
  // swap places from frame to frame.
  std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
    if (a.label->foremost != b.label->foremost) return a.label->foremost;
    return a.distance < b.distance;
  });

  auto overlaps = [](const Block& a, const Block& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  std::vector<Block> front, placed;
  for (Shown& s : shown) {
    const glm::vec2 size = s.canvas->scaler().canvasSize(window);
    const Block own = blockOf(*s.label);
    // Too high over its object, the label stands under it instead, where there is room.
    const float ceiling = s.label->highest * size.y;
    // Example with a canvas 1000 high, a ceiling of 100 and a block reaching from 40 above its
    // point down to it: a point at 120 puts the top at 80, which is too high. With the spot's
    // bottom at 300, the point moves to 300 + 40 + 4 = 344, so the top sits 4 below the object. If
    // that ran off the canvas, the point would be 140, with the top exactly on the ceiling.
    if (own.min.y + s.point.y * size.y < ceiling) {
      const float under = s.spot.bottom * size.y - own.min.y + kSpacing;
      s.point.y = under + own.max.y <= size.y ? under / size.y : (ceiling - own.min.y) / size.y;
    }
    Block block = own;
    block.min += s.point * size;
    block.max += s.point * size;
    float climbed = 0.f;
    if (!s.label->foremost) {
      // Climbs over every label already placed that it would cover, until it covers none.
      for (bool moved = true; moved && climbed <= kMaxClimb;) {
        moved = false;
        for (const Block& other : placed) {
          if (!overlaps(block, other)) continue;
          // A block whose bottom is at 200 over a label whose top is at 180 climbs 24 and ends 4
          // above it. Two such climbs make 48 and are kept; a third makes 72, over the limit of
          // 60.
          const float climb = block.max.y - other.min.y + kSpacing;
          block.min.y -= climb;
          block.max.y -= climb;
          climbed += climb;
          moved = true;
        }
      }
    }
    bool givesWay = climbed > kMaxClimb;
    // Tested at the climbed position, so this has to come before the climb is undone below.
    for (const Block& other : front) givesWay = givesWay || (!s.label->foremost && overlaps(block, other));
    if (givesWay) {
      block.min.y += climbed;
      block.max.y += climbed;
      climbed = 0.f;
    }
    // Written on each placement, so a label that faded earlier is restored once it has room.
    if (auto* group = s.label->object().getComponent<ui::CanvasGroup>()) group->setAlpha(givesWay ? kFaded : 1.f);
    (s.label->foremost ? front : placed).push_back(block);
    // The climb is in reference units and the anchor is a fraction of the canvas, hence the
    // division.
    const glm::vec2 point = s.point - glm::vec2(0.f, climbed / size.y);
    for (engine::SceneObject* element : s.label->object().children())
      if (auto* place = element->getComponent<ui::RectTransform>()) place->setAnchor(point);
  }
}

}  // namespace race
