#include "race/Competators.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneReference.h"
#include "platform/ui/Text.h"

namespace {

ui::Text* textOn(const engine::SceneObject* parent, size_t index) {
  const engine::SceneObject* child = parent ? parent->child(index) : nullptr;
  return child ? child->getComponent<ui::Text>() : nullptr;
}

// The difference shown on a gap label: the fraction dropped, towards zero.
std::string wholeNumber(float difference) {
  // A car thrown to a position that is not a number must not take the label with it.
  if (std::isnan(difference)) return "0";
  const double bounded = std::clamp(static_cast<double>(difference), -1e12, 1e12);
  return std::to_string(static_cast<long long>(bounded));
}

// The gap as the player reads it: in metres, with which way it goes.
std::string inMetres(const std::string& whole) {
  if (whole == "0") return "0 m";
  if (whole.front() == '-') return whole.substr(1) + " m behind";
  return whole + " m ahead";
}

float distanceTo(const engine::SceneObject& car, const glm::vec3& point) {
  return glm::distance(car.transform().position(), point);
}

}  // namespace

ui::Text* Competators::nameLabel(const engine::SceneObject* car) {
  return textOn(car ? car->child(0) : nullptr, kNameLabel);
}

void Competators::onStart() {
  GetNow();
  drawNames();
  CheckNames();
  DistanceCal();
  invoke("nowStart", kFirstRefreshDelay, [this] { nowStart(); });
}

void Competators::GetNow() {
  FinishingPoint.reset(engine().find(kFinishName));
  Player.reset(engine().findWithTag("Player"));
  Enemies.clear();
  for (engine::SceneObject* car : engine().findAllWithTag("Enemy")) Enemies.emplace_back(car);

  // Named once here; the readout then leaves out what is missing.
  engine::present(FinishingPoint.get(), kFinishName);
  if (engine::present(Player.get(), "the player's car (tag Player)"))
    for (size_t slot = 0; slot < kGapLabels.size(); ++slot)
      engine::present(gapLabel(slot), "a gap label on the player's car");
  if (Enemies.size() < kGapLabels.size())
    engine::Log::error("the gap readout needs two opponents (tag Enemy), found " + std::to_string(Enemies.size()));
}

void Competators::drawNames() {
  if (Allnames.empty()) {
    engine::Log::error("no opponent names to draw from");
    return;
  }
  const auto count = static_cast<int32_t>(Allnames.size());
  nameRandom1 = engine().random().range(0, count);
  Name1 = Allnames[nameRandom1];
  // Drawn on its own: both opponents may bear the same name.
  nameRandom2 = engine().random().range(0, count);
  Name2 = Allnames[nameRandom2];
}

void Competators::CheckNames() {
  auto bearsDrawnName = [](const engine::SceneObject& car) {
    return std::find(kNamedTemplates.begin(), kNamedTemplates.end(), car.name()) != kNamedTemplates.end();
  };
  // Crosswise: the second opponent takes the first draw. Name1 and Name2 are
  // then read back from the labels, so each belongs to its opponent. Without
  // names to draw from, the labels keep what they read.
  const bool drawn = !Allnames.empty();
  if (engine::SceneObject* car = enemy(1); drawn && car && bearsDrawnName(*car))
    if (ui::Text* label = nameLabel(car)) label->setText(Name1);
  if (engine::SceneObject* car = enemy(0); drawn && car && bearsDrawnName(*car))
    if (ui::Text* label = nameLabel(car)) label->setText(Name2);
  for (size_t index = 0; index < kGapLabels.size(); ++index) {
    engine::SceneObject* car = enemy(index);
    if (!car) continue;
    ui::Text* label = nameLabel(car);
    if (!engine::present(label, "the name label of " + car->name())) continue;
    (index == 0 ? Name1 : Name2) = label->text();
  }
}

void Competators::DistanceCal() {
  const engine::SceneObject* finish = FinishingPoint.get();
  const engine::SceneObject* player = Player.get();
  if (!finish || !player) return;
  const glm::vec3 goal = finish->transform().position();
  Distance1 = distanceTo(*player, goal);
  if (const engine::SceneObject* car = enemy(0)) Distance2 = distanceTo(*car, goal);
  if (const engine::SceneObject* car = enemy(1)) Distance3 = distanceTo(*car, goal);
  Difference1 = Distance1 - Distance2;
  Difference2 = Distance1 - Distance3;
  showGap(0, Name1, Difference1);
  showGap(1, Name2, Difference2);
}

void Competators::nowStart() {
  invokeRepeating("DistanceCal", kRefreshInterval, kRefreshInterval, [this] { DistanceCal(); });
}

void Competators::onEnable() { showReadout(true); }

void Competators::onDisable() { showReadout(false); }

engine::SceneObject* Competators::enemy(size_t index) const {
  return index < Enemies.size() ? Enemies[index].get() : nullptr;
}

ui::Text* Competators::gapLabel(size_t slot) const {
  const engine::SceneObject* player = Player.get();
  return textOn(player ? player->child(0) : nullptr, kGapLabels[slot]);
}

void Competators::showGap(size_t slot, const std::string& name, float difference) {
  ui::Text* label = gapLabel(slot);
  if (!label) return;
  engine::SceneObject& shown = label->object();
  const engine::SceneObject* player = Player.get();
  ui::Text* readout = textOn(player ? player->child(0) : nullptr, kGapReadouts[slot]);
  // No opponent for this slot: an empty label would only mislead.
  shown.setActive(enemy(slot) != nullptr);
  if (readout) readout->object().setActive(enemy(slot) != nullptr);
  if (!enemy(slot)) return;
  const bool leads = difference > 0.f;
  if (engine::SceneObject* marker = shown.child(kLeadsMarker)) marker->setActive(leads);
  if (engine::SceneObject* marker = shown.child(kTrailsMarker)) marker->setActive(!leads);
  const std::string whole = wholeNumber(difference);
  label->setText(name + "\n" + whole);
  if (readout) readout->setText(name + "\n" + inMetres(whole));
}

void Competators::showReadout(bool shown) {
  if (engine::SceneObject* player = Player.get())
    if (engine::SceneObject* holder = player->child(0)) holder->setActive(shown);
}
