#pragma once
// The player's place in the race on the HUD ("2/3"): the three cars ranked
// by how far along the track each is, measured on the computer drivers' path
// (a car behind on the track is behind, however the track turns). Between
// the finishes it is only a readout; the placing that counts is the finish
// line's.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}
namespace vehicle {
class WaypointPath;
}

namespace race {

class RacePosition : public engine::Component {
 public:
  engine::Weak<ui::Text> readout;

  // 1 for the lead; 0 before the cars are found.
  int place() const { return place_; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  static float progress(const engine::SceneObject& car, const vehicle::WaypointPath& path);

  engine::Weak<vehicle::WaypointPath> path_;
  engine::Weak<engine::SceneObject> player_;
  std::vector<engine::Weak<engine::SceneObject>> rivals_;
  int place_ = 0;
  // What the readout was last given: the place seldom changes, and most
  // frames would write it again as it is.
  std::string written_;
  int writtenPlace_ = 0, writtenField_ = 0;
};

}  // namespace race
