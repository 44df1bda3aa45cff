/*
 * Works out the player's place each frame by comparing distance along the path with each rival's.
 * Start-up finds the path, the player and the rivals once and holds them weakly; the update counts
 * the rivals ahead and touches the text only when it would change.
 */
#include "race/RacePosition.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/WaypointPath.h"

namespace race {

void RacePosition::onStart() {
  path_.reset(engine().findComponent<vehicle::WaypointPath>());
  player_.reset(engine().findWithTag("Player"));
  rivals_.clear();
  for (engine::SceneObject* car : engine().findAllWithTag("Enemy")) rivals_.emplace_back(car);
}

float RacePosition::progress(const engine::SceneObject& car, const vehicle::WaypointPath& path) {
  // The whole path is searched: a respawn may have put the car far back.
  const glm::vec3 at = car.transform().position();
  return path.progressNear(at, path.nearest(at));
}

void RacePosition::onUpdate() {
  const vehicle::WaypointPath* path = path_.get();
  const engine::SceneObject* player = player_.get();
  // Without a path or a player, place_ and the text keep their last values.
  if (!path || path->size() == 0 || !player) return;
  const float mine = progress(*player, *path);
  int ahead = 0;
  int field = 1;
  for (const auto& rival : rivals_) {
    // A destroyed rival leaves both numbers: with one of two gone and the other ahead, the text
    // reads "2/2".
    if (!rival) continue;
    ++field;
    // Equal progress counts in the player's favour.
    if (progress(*rival, *path) > mine) ++ahead;
  }
  place_ = ahead + 1;
  ui::Text* text = readout.get();
  // The text itself is compared too, so a readout changed elsewhere is written again.
  if (!text || (place_ == writtenPlace_ && field == writtenField_ && text->text() == written_)) return;
  written_ = std::to_string(place_) + "/" + std::to_string(field);
  writtenPlace_ = place_;
  writtenField_ = field;
  text->setText(written_);
}

}  // namespace race
