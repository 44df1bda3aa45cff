/*
 * Builds UI elements in layers: group makes a placed child object, image and text each add their
 * component to such an object, and button puts a Button on an image's object with a text beneath
 * it. The functions return references to what they made, so a caller can go on adjusting it.
 */
#include "scenes/UiBuilder.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace uibuild {
namespace {

constexpr float kButtonRadius = 14.f;

// Shared by the elements that sit in a parent, so that a Place means the same for each of them.
void placeOn(engine::SceneObject& object, const Place& place) {
  auto& rect = object.addComponent<ui::RectTransform>();
  rect.setAnchors(place.anchorMin, place.anchorMax);
  rect.setSize(place.size);
  rect.setPosition(place.position);
}

}  // namespace

engine::SceneObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::SceneObject& object = scene.createObject(name);
  object.addComponent<ui::Canvas>().setSortOrder(sortOrder);
  // A canvas is created straight in the scene with no parent to be placed in, so it is stretched
  // instead of taking a Place.
  object.addComponent<ui::RectTransform>().stretch();
  return object;
}

engine::SceneObject& group(engine::SceneObject& parent, const std::string& name, const Place& place) {
  engine::SceneObject& object = parent.createChild(name);
  placeOn(object, place);
  return object;
}

ui::Image& image(engine::SceneObject& parent, const std::string& name, const Place& place, const glm::vec4& colour,
                 float cornerRadius) {
  engine::SceneObject& object = group(parent, name, place);
  auto& img = object.addComponent<ui::Image>();
  img.setColor(colour);
  img.setCornerRadius(cornerRadius);
  return img;
}

ui::Text& text(engine::SceneObject& parent, const std::string& name, const std::string& content, float size,
               const Place& place, ui::HorizontalAlign align, const glm::vec4& colour) {
  engine::SceneObject& object = group(parent, name, place);
  auto& label = object.addComponent<ui::Text>();
  label.setText(content);
  label.setFontSize(size);
  label.setAlignment(align, ui::VerticalAlign::Middle);
  label.setColor(colour);
  // The outline grows with the font: size 120 gets 7.2.
  label.setOutline(colours::kOutline, size * 0.06f);
  // Labels never take a finger from the button or view under them.
  label.setRaycastTarget(false);
  return label;
}

ui::Button& button(engine::SceneObject& parent, const std::string& name, const std::string& label, const Place& place,
                   ui::BoundAction click, const glm::vec4& colour) {
  ui::Image& face = image(parent, name, place, colour, kButtonRadius);
  // The Button goes on the image's own object, so the face and the clickable element share one
  // rectangle.
  engine::SceneObject& object = face.object();
  auto& b = object.addComponent<ui::Button>();
  b.setClick(std::move(click));
  // This must stay the first child, because WatchVideoBtn looks for its label at child 0. The font
  // follows the height: a button 60 high gets size 27.
  ui::Text& caption = text(object, "Text", label, place.size.y * 0.45f, Place::fill(), ui::HorizontalAlign::Centre,
                           colours::kButtonText);
  // Undoes the outline that text() gives its labels.
  caption.setOutline(colours::kOutline, 0.f);
  return b;
}

}  // namespace uibuild
