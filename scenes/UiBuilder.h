#pragma once
// Small helpers the scene builders share to lay out UI in reference units
// (1280x720, y down): where an element sits, and the usual elements.
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/BoundAction.h"
#include "platform/ui/TextStyle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace uibuild {

// Where an element sits in its parent: anchors (0..1), size and offset in reference units.
struct Place {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 size{100.f};
  glm::vec2 position{0.f};

  // A fixed size at an anchor point of the parent.
  static Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {}) {
    return {anchor, anchor, size, position};
  }
  // Filling the parent.
  static Place fill() { return {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}}; }
};

namespace colours {
constexpr glm::vec4 kPanel{0.06f, 0.08f, 0.14f, 0.88f};
constexpr glm::vec4 kButton{0.98f, 0.62f, 0.12f, 1.f};
constexpr glm::vec4 kButtonText{0.08f, 0.06f, 0.04f, 1.f};
constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kOutline{0.f, 0.f, 0.f, 0.85f};
}  // namespace colours

engine::SceneObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder);
// An empty element, for grouping.
engine::SceneObject& group(engine::SceneObject& parent, const std::string& name, const Place& place);
ui::Image& image(engine::SceneObject& parent, const std::string& name, const Place& place, const glm::vec4& colour,
                 float cornerRadius = 0.f);
ui::Text& text(engine::SceneObject& parent, const std::string& name, const std::string& content, float size,
               const Place& place, ui::HorizontalAlign align = ui::HorizontalAlign::Centre,
               const glm::vec4& colour = colours::kText);
// A rounded button with a centred label (the label's object is child 0).
ui::Button& button(engine::SceneObject& parent, const std::string& name, const std::string& label, const Place& place,
                   ui::BoundAction click, const glm::vec4& colour = colours::kButton);

}  // namespace uibuild
