#include "scenes/race_scene/HudPads.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"

namespace race_scene {
namespace {

using uibuild::Place;

constexpr float kPadRadius = 18.f;
// A glyph of the HUD's font is about this wide for its size.
constexpr float kGlyphWidth = 0.62f;

ui::Image& padFace(engine::SceneObject& parent, const std::string& name, const std::string& label, const Place& place,
                   const glm::vec4& colour) {
  ui::Image& face = uibuild::image(parent, name, place, colour, kPadRadius);
  uibuild::text(face.object(), "Text", label, padLabelSize(place, label), Place::fill());
  return face;
}

}  // namespace

float padLabelSize(const Place& place, const std::string& label) {
  size_t longest = 0;
  size_t lines = 1;
  size_t start = 0;
  for (size_t end = label.find('\n'); end != std::string::npos; end = label.find('\n', start)) {
    longest = std::max(longest, end - start);
    ++lines;
    start = end + 1;
  }
  longest = std::max(longest, label.size() - start);
  const float fitWidth = place.size.x * 0.8f / (kGlyphWidth * static_cast<float>(std::max<size_t>(longest, 1)));
  return std::min(place.size.y * 0.4f / static_cast<float>(lines), fitWidth);
}

ui::HoldButton& holdPad(engine::SceneObject& parent, const std::string& name, const std::string& label,
                        const Place& place, const glm::vec4& colour) {
  return padFace(parent, name, label, place, colour).object().addComponent<ui::HoldButton>();
}

ui::Button& pressPad(engine::SceneObject& parent, const std::string& name, const std::string& label, const Place& place,
                     ui::BoundAction press, ui::BoundAction release) {
  auto& button = padFace(parent, name, label, place, kPadColour).object().addComponent<ui::Button>();
  button.setPress(std::move(press));
  button.setRelease(std::move(release));
  return button;
}

}  // namespace race_scene
