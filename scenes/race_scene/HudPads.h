#pragma once
// The HUD's translucent rounded pads with a label: press-and-hold pads for
// the pedals, steering and nitro, and pads that report their press and
// release (the pitch buttons).
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/BoundAction.h"
#include "scenes/UiBuilder.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class HoldButton;
}  // namespace ui

namespace race_scene {

constexpr glm::vec4 kPadColour{1.f, 1.f, 1.f, 0.28f};

// A label size that fits the pad's width as well as its height; '\n' breaks lines.
float padLabelSize(const uibuild::Place& place, const std::string& label);

ui::HoldButton& holdPad(engine::SceneObject& parent, const std::string& name, const std::string& label,
                        const uibuild::Place& place, const glm::vec4& colour = kPadColour);
ui::Button& pressPad(engine::SceneObject& parent, const std::string& name, const std::string& label,
                     const uibuild::Place& place, ui::BoundAction press, ui::BoundAction release);

}  // namespace race_scene
