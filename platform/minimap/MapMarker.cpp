/*
 * Builds and moves the UI dot of one tracked object. attach() has to come first: it makes the dot
 * and its heading pointer under the map image, and until then setColour() only stores the colour
 * and place() does nothing. The tracked object and the UI parts are held weakly, so they are
 * looked up again in each call and may be gone by then.
 */
#include "platform/minimap/MapMarker.h"

#include <optional>

#include "platform/minimap/MapProjection.h"
#include "platform/ui/Image.h"

namespace minimap {
namespace {

// A round spot of one colour that lets fingers through to the map's buttons.
ui::RectTransform& makeSpot(engine::SceneObject& object, float side, const glm::vec4& colour) {
  auto& placement = object.addComponent<ui::RectTransform>();
  placement.setSize(glm::vec2(side));
  auto& image = object.addComponent<ui::Image>();
  image.setColor(colour);
  image.setCornerRadius(side * 0.5f);
  image.setRaycastTarget(false);
  return placement;
}

void paint(engine::SceneObject& object, const glm::vec4& colour) {
  if (auto* image = object.getComponent<ui::Image>()) image->setColor(colour);
}

}  // namespace

MapMarker::MapMarker(engine::SceneObject& tracked, const glm::vec4& colour) : tracked_(&tracked), colour_(colour) {}

void MapMarker::setColour(const glm::vec4& colour) {
  colour_ = colour;
  engine::SceneObject* dot = dot_.get();
  if (!dot) return;
  paint(*dot, colour);
  if (ui::RectTransform* pointer = pointerPlacement_.get()) paint(pointer->object(), colour);
}

void MapMarker::attach(ui::Image& map) {
  if (engine::SceneObject* dot = dot_.get()) {
    // A new display takes over the existing dot, with its pointer, rather than getting a second
    // one.
    dot->setParent(&map.object(), false);
    return;
  }
  engine::SceneObject& dot = map.object().createChild("Marker");
  dot_.reset(&dot);
  dotPlacement_.reset(&makeSpot(dot, kDotSide, colour_));
  engine::SceneObject& pointer = dot.createChild("Heading");
  pointerPlacement_.reset(&makeSpot(pointer, kPointerSide, colour_));
  pointer.setActive(false);
}

void MapMarker::place(const MapProjection& projection, bool withPointer) {
  engine::SceneObject* dot = dot_.get();
  ui::RectTransform* dotPlacement = dotPlacement_.get();
  if (!dot || !dotPlacement) return;
  const engine::SceneObject* tracked = tracked_.get();
  const std::optional<glm::vec2> at =
      tracked && tracked->activeInHierarchy() ? projection.imagePoint(tracked->transform().position()) : std::nullopt;
  dot->setActive(at.has_value());
  if (!at) return;
  // Clamped to the image, so an object off the map waits at its edge; the dot's
  // pivot follows its anchor, so at an edge the whole dot stays on the map.
  dotPlacement->setAnchor(*at);
  // Read back from the placement and not taken from `at`, which may lie outside 0..1. With an
  // anchor of x = 1 the pivot is 1 too, and the dot's 14 units all lie left of the edge.
  dotPlacement->setPivot(dotPlacement->anchorMin());

  ui::RectTransform* pointerPlacement = pointerPlacement_.get();
  if (!pointerPlacement) return;
  // `tracked` cannot be null here: without it `at` would be empty and the method would have
  // returned.
  const std::optional<glm::vec2> heading =
      withPointer ? projection.imageHeading(tracked->transform().position(), tracked->transform().forward())
                  : std::nullopt;
  pointerPlacement->object().setActive(heading.has_value());
  if (heading) pointerPlacement->setPosition(*heading * kPointerReach);
}

}  // namespace minimap
