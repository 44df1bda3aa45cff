#include "scenes/race_scene/CarLabels.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarTuning.h"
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
constexpr glm::vec4 kBackdrop{0.06f, 0.08f, 0.14f, 0.62f};
constexpr glm::vec4 kUnseen{0.f};

// Reference units; offsets from the point over the car's roof, y down, so
// every label stands above the car.
constexpr glm::vec2 kNameSize{320.f, 34.f};
constexpr glm::vec2 kNameOffset{0.f, -18.f};
constexpr float kNameFont = 24.f;
constexpr glm::vec2 kYouSize{80.f, 26.f};
constexpr glm::vec2 kYouOffset{0.f, -14.f};
constexpr glm::vec2 kGapSize{184.f, 56.f};
constexpr float kGapSpacing = 96.f;  // each gap column's centre, left and right of the middle
constexpr float kGapRise = 64.f;     // the gap box's centre above the point, over "You"
constexpr float kGapFont = 19.f;
constexpr glm::vec2 kMarkerSize{120.f, 5.f};
constexpr float kCabinClearance = 0.7f;
// The gap box never rises above this on the screen: it stays under the HUD's top rows.
constexpr float kHighest = 0.23f;
// Where the readout goes while the camera sits in the car (the bonnet view).
constexpr glm::vec2 kFromTheBonnet{0.5f, 0.38f};
constexpr glm::vec3 kBodyBeyondChassis{0.15f, 0.f, 0.2f};

engine::SceneObject& labelHolder(engine::SceneObject& car, const vehicle::CarTuning& spec, bool player) {
  engine::SceneObject& holder = car.createChild("Labels");
  holder.addComponent<ui::Canvas>().setSortOrder(kLabelSortOrder);
  // Through which a label that gives way to another fades.
  holder.addComponent<ui::CanvasGroup>();
  auto& label = holder.addComponent<race::WorldLabel>();
  // The chassis box and what stands out of it: bumpers, mirrors, arches.
  label.halfExtents = spec.halfExtents + kBodyBeyondChassis;
  // Over the cabin, which stands on the chassis box.
  label.lift = kCabinClearance;
  if (player) {
    label.whenInside = kFromTheBonnet;
    label.foremost = true;
    label.highest = kHighest;
  }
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

// The gap label holds the readout's figures and its markers; the player reads
// the readout beside it, which gives the gap its unit.
void gapLabel(engine::SceneObject& holder, const char* name, float across) {
  ui::Text& text = label(holder, name, "", kGapFont, Place::at({0.5f, 0.5f}, kGapSize, {across, -kGapRise}), kUnseen);
  text.setOutline(kUnseen, 0.f);
  marker(text.object(), "LeadsMarker", kLeads);
  marker(text.object(), "TrailsMarker", kTrails);
}

}  // namespace

void addNameLabel(engine::SceneObject& car, const vehicle::CarTuning& spec, const std::string& name) {
  engine::SceneObject& holder = labelHolder(car, spec, false);
  label(holder, "NameLabel", name, kNameFont, Place::at({0.5f, 0.5f}, kNameSize, kNameOffset));
}

void addGapReadout(engine::SceneObject& car, const vehicle::CarTuning& spec) {
  engine::SceneObject& holder = labelHolder(car, spec, true);
  label(holder, "NameLabel", "You", 18.f, Place::at({0.5f, 0.5f}, kYouSize, kYouOffset), kYou);
  const glm::vec2 backdrop(2.f * kGapSpacing + kGapSize.x + 8.f, kGapSize.y + 14.f);
  uibuild::image(holder, "GapBackdrop", Place::at({0.5f, 0.5f}, backdrop, {0.f, -kGapRise}), kBackdrop, 12.f)
      .setRaycastTarget(false);
  gapLabel(holder, "GapLabel1", -kGapSpacing);
  gapLabel(holder, "GapLabel2", kGapSpacing);
  for (const auto& [name, across] : {std::pair{"GapReadout1", -kGapSpacing}, std::pair{"GapReadout2", kGapSpacing}})
    label(holder, name, "", kGapFont, Place::at({0.5f, 0.5f}, kGapSize, {across, -kGapRise - 4.f}));
}

}  // namespace race_scene
