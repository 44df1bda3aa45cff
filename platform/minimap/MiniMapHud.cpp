#include "platform/minimap/MiniMapHud.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "platform/minimap/MiniMap.h"
#include "platform/ui/BoundAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace minimap {
namespace {

constexpr float kFrameRadius = 6.f;
constexpr float kButtonRadius = 10.f;

// Pinned to the layout's corner of the parent, `offset` in from it.
ui::RectTransform& pinToCorner(engine::SceneObject& object, const MiniMapHudLayout& layout, glm::vec2 size,
                               glm::vec2 offset) {
  auto& placement = object.addComponent<ui::RectTransform>();
  placement.setAnchor(layout.corner);
  placement.setPivot(layout.corner);
  placement.setSize(size);
  // Inwards from a right or bottom edge is towards smaller coordinates.
  placement.setPosition(offset * (glm::vec2(1.f) - 2.f * glm::round(layout.corner)));
  return placement;
}

// The map's operation, for as long as the map lives.
ui::BoundAction operation(const char* name, MiniMap& map, void (MiniMap::*step)()) {
  return ui::BoundAction(name, [map = engine::Weak<MiniMap>(&map), step] {
    if (MiniMap* living = map.get()) (living->*step)();
  });
}

ui::Button& makeButton(engine::SceneObject& canvas, const MiniMapHudLayout& layout, int slot, const char* name,
                       const char* label, ui::BoundAction click) {
  engine::SceneObject& object = canvas.createChild(name);
  const float across = layout.margin.x + static_cast<float>(slot) * (layout.buttonSize.x + layout.gap);
  const float down = layout.margin.y + layout.mapSide + layout.gap;
  pinToCorner(object, layout, layout.buttonSize, {across, down});
  auto& face = object.addComponent<ui::Image>();
  face.setColor(layout.buttonColour);
  face.setCornerRadius(kButtonRadius);
  auto& button = object.addComponent<ui::Button>();
  button.setClick(std::move(click));

  engine::SceneObject& caption = object.createChild("Text");
  caption.addComponent<ui::RectTransform>().stretch();
  auto& text = caption.addComponent<ui::Text>();
  text.setText(label);
  text.setFontSize(layout.buttonSize.y * 0.5f);
  text.setAlignment(ui::HorizontalAlign::Centre, ui::VerticalAlign::Middle);
  text.setColor(layout.labelColour);
  // The label never takes a finger from its button.
  text.setRaycastTarget(false);
  return button;
}

}  // namespace

MiniMapHud buildMiniMapHud(engine::SceneObject& canvasParent, MiniMap& map, const MiniMapHudLayout& layout) {
  MiniMapHud hud;
  engine::SceneObject& canvasObject = canvasParent.createChild(layout.name);
  hud.canvasObject = &canvasObject;
  hud.canvas = &canvasObject.addComponent<ui::Canvas>();
  hud.canvas->setSortOrder(layout.sortOrder);

  engine::SceneObject& frameObject = canvasObject.createChild("Frame");
  ui::RectTransform& framePlacement = pinToCorner(frameObject, layout, glm::vec2(layout.mapSide), layout.margin);
  hud.frame = &frameObject.addComponent<ui::Image>();
  hud.frame->setColor(layout.frameColour);
  hud.frame->setCornerRadius(kFrameRadius);

  engine::SceneObject& mapObject = frameObject.createChild("Map");
  auto& mapPlacement = mapObject.addComponent<ui::RectTransform>();
  mapPlacement.stretch();
  mapPlacement.setSize(glm::vec2(-2.f * layout.border));
  hud.map = &mapObject.addComponent<ui::Image>();
  hud.map->setRaycastTarget(false);

  // Later siblings draw on top, so the buttons stay over the full-screen map.
  hud.zoomIn = &makeButton(canvasObject, layout, 2, "ZoomIn", "+", operation(kZoomInAction, map, &MiniMap::zoomIn));
  hud.zoomOut = &makeButton(canvasObject, layout, 1, "ZoomOut", "-", operation(kZoomOutAction, map, &MiniMap::zoomOut));
  hud.fullScreen = &makeButton(canvasObject, layout, 0, "FullScreen", "[ ]",
                               operation(kFullScreenAction, map, &MiniMap::toggleFullScreen));

  map.setDisplay(*hud.canvas, *hud.map, &framePlacement);
  return hud;
}

}  // namespace minimap
