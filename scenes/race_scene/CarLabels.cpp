#include "scenes/race_scene/CarLabels.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/WorldLabel.h"
#include "scenes/UiBuilder.h"

namespace race_scene {
namespace {

using uibuild::Place;

// Under the HUD, so its buttons stay on top of the labels.
constexpr int kLabelSortOrder = -10;
constexpr glm::vec4 kLeads{1.f, 0.3f, 0.22f, 1.f};
constexpr glm::vec4 kTrails{0.3f, 0.9f, 0.4f, 1.f};
constexpr glm::vec4 kYou{1.f, 0.8f, 0.15f, 1.f};
constexpr glm::vec4 kBackdrop{0.06f, 0.08f, 0.14f, 0.55f};

// Reference units; offsets from the point over the car, y down.
constexpr glm::vec2 kNameSize{320.f, 40.f};
constexpr glm::vec2 kNameOffset{0.f, -20.f};
constexpr float kNameFont = 26.f;
constexpr glm::vec2 kGapSize{180.f, 62.f};
constexpr float kGapSpacing = 96.f;  // each gap label's centre, left and right of the middle
// Down onto the player's car: above it the readout would hide the cars ahead.
constexpr float kGapDrop = 70.f;
constexpr float kGapFont = 22.f;
constexpr glm::vec2 kMarkerSize{120.f, 5.f};

engine::SceneObject& labelHolder(engine::SceneObject& car, float lift) {
  engine::SceneObject& holder = car.createChild("Labels");
  holder.addComponent<ui::Canvas>().setSortOrder(kLabelSortOrder);
  holder.addComponent<race::WorldLabel>().lift = lift;
  return holder;
}

ui::Text& label(engine::SceneObject& holder, const char* name, const std::string& content, float size,
                const Place& place, const glm::vec4& colour = uibuild::colours::kText) {
  ui::Text& text = uibuild::text(holder, name, content, size, place, ui::HorizontalAlign::Centre, colour);
  // Thicker than the HUD's: these sit over a moving 3D view.
  text.setOutline(uibuild::colours::kOutline, size * 0.1f);
  text.setWrap(false);
  return text;
}

// Hidden until the readout first fills its label.
void marker(engine::SceneObject& gapLabel, const char* name, const glm::vec4& colour) {
  ui::Image& bar = uibuild::image(gapLabel, name, Place::at({0.5f, 1.f}, kMarkerSize), colour, kMarkerSize.y * 0.5f);
  bar.setRaycastTarget(false);
  bar.object().setActive(false);
}

void gapLabel(engine::SceneObject& holder, const char* name, float across) {
  ui::Text& text = label(holder, name, "", kGapFont, Place::at({0.5f, 0.5f}, kGapSize, {across, kGapDrop}));
  marker(text.object(), "LeadsMarker", kLeads);
  marker(text.object(), "TrailsMarker", kTrails);
}

}  // namespace

void addNameLabel(engine::SceneObject& car, const std::string& name, float lift) {
  engine::SceneObject& holder = labelHolder(car, lift);
  label(holder, "NameLabel", name, kNameFont, Place::at({0.5f, 0.5f}, kNameSize, kNameOffset));
}

void addGapReadout(engine::SceneObject& car, float lift) {
  engine::SceneObject& holder = labelHolder(car, lift);
  label(holder, "NameLabel", "You", kNameFont * 0.8f, Place::at({0.5f, 0.5f}, kNameSize, kNameOffset), kYou);
  const glm::vec2 backdrop(2.f * kGapSpacing + kGapSize.x + 8.f, kGapSize.y + 14.f);
  uibuild::image(holder, "GapBackdrop", Place::at({0.5f, 0.5f}, backdrop, {0.f, kGapDrop}), kBackdrop, 12.f)
      .setRaycastTarget(false);
  gapLabel(holder, "GapLabel1", -kGapSpacing);
  gapLabel(holder, "GapLabel2", kGapSpacing);
}

}  // namespace race_scene
