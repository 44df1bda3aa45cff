#pragma once
// What a car met on a trial drive, from the trigger reports of its own
// object: each checkpoint it entered (by number, in order), its falls into
// the fall zone, instant-fail volumes, nitro pickups and the finish line,
// each with the game time it happened at. It reads the volumes the way the
// race does, by their names and tags; it changes nothing.
#include <optional>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"

namespace trials {

class CarLog : public engine::Component {
 public:
  struct Checkpoint {
    int number;
    double time;
  };

  explicit CarLog(engine::SceneObject& finish) : finish_(&finish) {}

  const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
  struct Fall {
    glm::vec3 place;  // where the car was as it fell
    int after;        // the highest checkpoint it had entered by then, 0 for none
  };

  int falls() const { return static_cast<int>(falls_.size()); }
  const std::vector<Fall>& fallList() const { return falls_; }
  // The highest checkpoint it had entered when it first entered an instant-fail volume.
  const std::optional<int>& failVolumeAfter() const { return failVolume_; }
  // The highest checkpoint it has entered, 0 for none.
  int highestCheckpoint() const;
  const std::optional<double>& finished() const { return finished_; }
  // The pickups it touched, whether or not it was the first to.
  const std::set<const engine::SceneObject*>& pickups() const { return pickups_; }

  // Forgets the drive so far (not the pickups): a new leg starts.
  void startLeg();

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Weak<engine::SceneObject> finish_;
  std::vector<Checkpoint> checkpoints_;
  std::vector<Fall> falls_;
  std::optional<int> failVolume_;
  std::optional<double> finished_;
  std::set<const engine::SceneObject*> pickups_;
};

}  // namespace trials
