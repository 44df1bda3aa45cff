#pragma once
// The HUD's translucent rounded pads with a label or a drawn icon:
// press-and-hold pads for the pedals, steering and nitro, and pads that
// report their press and release (the pitch buttons). Each pad carries a
// canvas group, so the touch controls can be put away as a set while every
// pad keeps working for the code that reads it.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/BoundAction.h"
#include "platform/ui/Shape.h"
#include "scenes/UiBuilder.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class HoldButton;
class Image;
}  // namespace ui

namespace race_scene {

constexpr glm::vec4 kPadColour{1.f, 1.f, 1.f, 0.28f};
constexpr glm::vec4 kIconColour{1.f, 1.f, 1.f, 0.95f};

// A label size that fits the pad's width as well as its height; '\n' breaks lines.
float padLabelSize(const uibuild::Place& place, const std::string& label);

// A drawn icon filling `share` of its parent, centred, that lets fingers through.
ui::Image& icon(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                float share, const glm::vec4& colour = kIconColour);

ui::HoldButton& holdPad(engine::SceneObject& parent, const std::string& name, const std::string& label,
                        const uibuild::Place& place, const glm::vec4& colour = kPadColour);
ui::HoldButton& holdPad(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                        const uibuild::Place& place, const glm::vec4& colour = kPadColour);
ui::Button& pressPad(engine::SceneObject& parent, const std::string& name, const std::string& label,
                     const uibuild::Place& place, ui::BoundAction press, ui::BoundAction release);
ui::Button& pressPad(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                     const uibuild::Place& place, ui::BoundAction press, ui::BoundAction release);

}  // namespace race_scene
