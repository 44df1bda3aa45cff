#pragma once
// The opponents' names and the gap readout on "GamePlayController": each of
// the two opponents bears a name drawn from Allnames, and over the player's
// car a gap label per opponent shows its name and how much nearer the finish
// point it is, with a marker for whether it leads. Filled when the race
// starts, refreshed every 0.7 s from 2.7 s of game time on. Switching the
// component off hides the labels over the player's car (its label holder);
// the refresh goes on underneath, so they are current when they come back.
// The gap labels hold the readout's figures; where the label holder has
// readouts beside them, those show the gaps to the player with their unit.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "state/CompetatorsState.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}

class Competators : public engine::Component, public CompetatorsState {
 public:
  static constexpr const char* kFinishName = "Finishing_Point";
  // Only opponents copied from these templates have a drawn name written on them.
  static constexpr std::array<std::string_view, 3> kNamedTemplates{"1stEnemy(Clone)", "2ndEnemy(Clone)",
                                                                   "3rdEnemy(Clone)"};
  // Under a car's label holder (its child 0): the name label; the player's gap labels and their markers.
  static constexpr size_t kNameLabel = 0;
  static constexpr std::array<size_t, 2> kGapLabels{2, 3};
  static constexpr size_t kLeadsMarker = 0;
  static constexpr size_t kTrailsMarker = 1;
  // The readouts the player reads, beside the gap labels under the holder: the
  // same name over the gap in metres and which way ("12 m ahead"). Optional.
  static constexpr std::array<size_t, 2> kGapReadouts{4, 5};
  static constexpr float kFirstRefreshDelay = 2.f;
  static constexpr float kRefreshInterval = 0.7f;

  engine::Weak<engine::SceneObject> FinishingPoint;  // its transform is the finish point
  engine::Weak<engine::SceneObject> Player;
  std::vector<engine::Weak<engine::SceneObject>> Enemies;
  float Distance1 = 0.f;
  float Distance2 = 0.f;
  float Distance3 = 0.f;
  float Difference1 = 0.f;  // positive while Enemies[0] is nearer the finish than the player
  float Difference2 = 0.f;  // the same for Enemies[1]
  std::vector<std::string> Allnames;
  std::string Name1;
  std::string Name2;

  void GetNow();
  void CheckNames();
  void DistanceCal();
  void nowStart();

  // A car's name label: the text on child 0 of its label holder; null when it has none.
  static ui::Text* nameLabel(const engine::SceneObject* car);

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::SceneObject* enemy(size_t index) const;
  ui::Text* gapLabel(size_t slot) const;
  void drawNames();
  void showGap(size_t slot, const std::string& name, float difference);
  void showReadout(bool shown);
};
