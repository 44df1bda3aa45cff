/*
 * Makes the HUD's pads in layers: a rounded face with a canvas group, then a label or an icon as
 * its child, then the button component on the face itself. The public pad functions differ in
 * which content and which button they pick, and return the button so the caller can wire it.
 * Labels are sized from the pad's place before the text is made.
 */
#include "scenes/race_scene/HudPads.h"

#include <algorithm>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"

namespace race_scene {
namespace {

using uibuild::Place;

constexpr float kPadRadius = 18.f;
// A glyph of the HUD's font is about this wide for its size.
constexpr float kGlyphWidth = 0.62f;
// The share of a pad its icon fills.
constexpr float kIconShare = 0.5f;

ui::Image& pad(engine::SceneObject& parent, const std::string& name, const Place& place, const glm::vec4& colour) {
  ui::Image& face = uibuild::image(parent, name, place, colour, kPadRadius);
  face.object().addComponent<ui::CanvasGroup>();
  return face;
}

ui::Image& labelled(engine::SceneObject& parent, const std::string& name, const std::string& label,
                    const Place& place, const glm::vec4& colour) {
  ui::Image& face = pad(parent, name, place, colour);
  uibuild::text(face.object(), "Text", label, padLabelSize(place, label), Place::fill());
  return face;
}

ui::Image& drawn(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                 const Place& place, const glm::vec4& colour) {
  ui::Image& face = pad(parent, name, place, colour);
  icon(face.object(), "Icon", std::move(shape), kIconShare);
  return face;
}

ui::Button& pressable(ui::Image& face, ui::BoundAction press, ui::BoundAction release) {
  auto& button = face.object().addComponent<ui::Button>();
  button.setPress(std::move(press));
  button.setRelease(std::move(release));
  return button;
}

}  // namespace

// Takes the smaller of two fits: 80% of the width shared by the longest line's glyphs, and 40% of
// the height shared by the lines. "CENTRE\nTILT" on a 150 square has 6 glyphs and 2 lines, so 120
// / 3.72 gives about 32 by width and 60 / 2 gives 30 by height, and 30 wins. A place of zero size
// gives a label size of 0.
float padLabelSize(const Place& place, const std::string& label) {
  size_t longest = 0;
  size_t lines = 1;
  size_t start = 0;
  for (size_t end = label.find('\n'); end != std::string::npos; end = label.find('\n', start)) {
    longest = std::max(longest, end - start);
    ++lines;
    start = end + 1;
  }
  // The last line has no break after it, so the loop leaves it to be measured here; a label
  // without breaks is measured only here.
  longest = std::max(longest, label.size() - start);
  // An empty label counts as one glyph, which keeps the divisor above zero.
  const float fitWidth = place.size.x * 0.8f / (kGlyphWidth * static_cast<float>(std::max<size_t>(longest, 1)));
  return std::min(place.size.y * 0.4f / static_cast<float>(lines), fitWidth);
}

ui::Image& icon(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                float share, const glm::vec4& colour) {
  // Half of what the icon leaves free goes to each side: a share of 0.5 gives anchors from 0.25 to
  // 0.75, so the icon scales with its parent.
  const float inset = (1.f - share) * 0.5f;
  ui::Image& image =
      uibuild::image(parent, name, {glm::vec2(inset), glm::vec2(1.f - inset), glm::vec2(0.f), glm::vec2(0.f)}, colour);
  image.setShape(std::move(shape));
  image.setRaycastTarget(false);
  return image;
}

ui::HoldButton& holdPad(engine::SceneObject& parent, const std::string& name, const std::string& label,
                        const Place& place, const glm::vec4& colour) {
  return labelled(parent, name, label, place, colour).object().addComponent<ui::HoldButton>();
}

ui::HoldButton& holdPad(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                        const Place& place, const glm::vec4& colour) {
  return drawn(parent, name, std::move(shape), place, colour).object().addComponent<ui::HoldButton>();
}

ui::Button& pressPad(engine::SceneObject& parent, const std::string& name, const std::string& label, const Place& place,
                     ui::BoundAction press, ui::BoundAction release) {
  return pressable(labelled(parent, name, label, place, kPadColour), std::move(press), std::move(release));
}

ui::Button& pressPad(engine::SceneObject& parent, const std::string& name, std::shared_ptr<const ui::Shape> shape,
                     const Place& place, ui::BoundAction press, ui::BoundAction release) {
  return pressable(drawn(parent, name, std::move(shape), place, kPadColour), std::move(press), std::move(release));
}

}  // namespace race_scene
