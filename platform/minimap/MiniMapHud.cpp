/*
 * Builds the map's canvas in one pass: a backdrop, a framed image for the map and a row of three
 * buttons, each pinned or stretched by the layout. At the end it hands these parts to the MiniMap,
 * which from then on moves the frame and the row and switches the backdrop. The buttons reach the
 * map through weak references, so a click after the map is gone does nothing.
 */
#include "platform/minimap/MiniMapHud.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "platform/minimap/FullScreenIcon.h"
#include "platform/minimap/MiniMap.h"
#include "platform/ui/BoundAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace minimap {
namespace {

constexpr float kFrameRadius = 6.f;
constexpr float kButtonRadius = 10.f;

// Pinned to the layout's corner of the parent, `offset` in from it.
ui::RectTransform& pinToCorner(engine::SceneObject& object, const MiniMapHudLayout& layout, glm::vec2 size,
                               glm::vec2 offset) {
  // With a corner of (1, 0), the top right, an offset of (24, 24) becomes (-24, 24), which is left
  // and down into the parent.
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

// In the row of buttons, `slot` places from the corner.
ui::Button& makeButton(engine::SceneObject& row, const MiniMapHudLayout& layout, int slot, const char* name,
                       std::shared_ptr<const ui::Shape> icon, ui::BoundAction click) {
  engine::SceneObject& object = row.createChild(name);
  // Slot 0 sits in the corner itself. With buttons 40 wide and a gap of 8, slot 2 begins 2 * 48 =
  // 96 in from it.
  pinToCorner(object, layout, layout.buttonSize, {static_cast<float>(slot) * (layout.buttonSize.x + layout.gap), 0.f});
  auto& face = object.addComponent<ui::Image>();
  face.setColor(layout.buttonColour);
  face.setCornerRadius(kButtonRadius);
  auto& button = object.addComponent<ui::Button>();
  button.setClick(std::move(click));

  engine::SceneObject& drawn = object.createChild("Icon");
  auto& place = drawn.addComponent<ui::RectTransform>();
  place.stretch();
  // On a stretched placement the size is what is added to the parent's, so a negative one shrinks
  // it: in a button 40 high the icon is 12 smaller both across and down.
  place.setSize(glm::vec2(-layout.buttonSize.y * 0.3f));
  auto& image = drawn.addComponent<ui::Image>();
  image.setShape(std::move(icon));
  image.setColor(layout.labelColour);
  // The icon never takes a finger from its button.
  image.setRaycastTarget(false);
  return button;
}

}  // namespace

MiniMapHud buildMiniMapHud(engine::SceneObject& canvasParent, MiniMap& map, const MiniMapHudLayout& layout) {
  MiniMapHud hud;
  engine::SceneObject& canvasObject = canvasParent.createChild(layout.name);
  hud.canvasObject = &canvasObject;
  hud.canvas = &canvasObject.addComponent<ui::Canvas>();
  hud.canvas->setSortOrder(layout.sortOrder);

  // Over the race while the map is full screen.
  engine::SceneObject& backdrop = canvasObject.createChild("Backdrop");
  backdrop.addComponent<ui::RectTransform>().stretch();
  auto& dim = backdrop.addComponent<ui::Image>();
  dim.setColor(layout.backdropColour);

  engine::SceneObject& frameObject = canvasObject.createChild("Frame");
  ui::RectTransform& framePlacement = pinToCorner(frameObject, layout, glm::vec2(layout.mapSide), layout.margin);
  hud.frame = &frameObject.addComponent<ui::Image>();
  hud.frame->setColor(layout.frameColour);
  hud.frame->setCornerRadius(kFrameRadius);

  engine::SceneObject& mapObject = frameObject.createChild("Map");
  auto& mapPlacement = mapObject.addComponent<ui::RectTransform>();
  mapPlacement.stretch();
  // Twice the border, as it comes off both sides: a border of 3 makes the image 6 smaller than the
  // frame each way.
  mapPlacement.setSize(glm::vec2(-2.f * layout.border));
  hud.map = &mapObject.addComponent<ui::Image>();
  hud.map->setRaycastTarget(false);

  // The buttons' row under the map; the full-screen map moves it beside itself.
  engine::SceneObject& row = canvasObject.createChild("Buttons");
  // Three buttons and the two gaps between them. Another button needs a wider row, since the
  // MiniMap also takes the width of its full-screen column from this size.
  const glm::vec2 rowSize(3.f * layout.buttonSize.x + 2.f * layout.gap, layout.buttonSize.y);
  // Steps past the margin, the map and one gap: 24 + 200 + 12 puts the row 236 in from the
  // corner's edge. With a bottom corner that is above the map.
  ui::RectTransform& rowPlacement =
      pinToCorner(row, layout, rowSize, {layout.margin.x, layout.margin.y + layout.mapSide + layout.gap});
  // Slots count from the corner, so at a right-hand corner the row reads zoom in, zoom out, full
  // screen from left to right, and at a left-hand one the reverse.
  hud.zoomIn = &makeButton(row, layout, 2, "ZoomIn", ui::icons::zoomIn(), operation(kZoomInAction, map, &MiniMap::zoomIn));
  hud.zoomOut =
      &makeButton(row, layout, 1, "ZoomOut", ui::icons::zoomOut(), operation(kZoomOutAction, map, &MiniMap::zoomOut));
  hud.fullScreen = &makeButton(row, layout, 0, "FullScreen", ui::icons::fullScreen(),
                               operation(kFullScreenAction, map, &MiniMap::toggleFullScreen));
  // The name has to match the child that makeButton() creates, as the result is used without a
  // check.
  auto& fullScreenIcon = hud.fullScreen->object().findChild("Icon")->addComponent<FullScreenIcon>();
  fullScreenIcon.map.reset(&map);
  // Taken from the image rather than made anew, because FullScreenIcon compares this with the
  // image's shape to decide whether to set it.
  fullScreenIcon.toFullScreen = fullScreenIcon.object().getComponent<ui::Image>()->shape();
  fullScreenIcon.back = ui::icons::leaveFullScreen();

  // Comes after the placements are set, because a map that is already full screen saves them and
  // stretches the frame at once. The second call also hides the backdrop unless the map is full
  // screen.
  map.setDisplay(*hud.canvas, *hud.map, &framePlacement);
  map.setFullScreenParts(&rowPlacement, &backdrop);
  return hud;
}

}  // namespace minimap
