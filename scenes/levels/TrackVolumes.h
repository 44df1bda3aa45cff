#pragma once
// The trigger volumes of a level that are not pickups: the fall zone under
// it, the zones over pieces (slow, high camera, far camera) and the
// instant-fail volumes. The race recognises them by name (see the trigger
// vocabulary of the cars' handlers): the fall zone's tiles are each named
// "FailCollider", a zone's volume carries the zone's name, and the
// instant-fail volumes are named "FailVolume" so that no handler takes them
// for a fall: the race puts its FailCollider component on them.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"

namespace levels {

class TrackVolumes {
 public:
  static constexpr const char* kFallZoneName = "FailCollider";
  static constexpr const char* kFailVolumeName = "FailVolume";
  // The fall zone's top, below the lowest point of the road.
  static constexpr float kFallZoneDrop = 15.f;
  static constexpr float kFallZoneMargin = 120.f;  // beyond the road on every side
  static constexpr float kFallZoneTile = 300.f;    // the largest tile

  // A trigger box whose object stands at `position` with `rotation`; the box
  // is `size` across (x), high (y) and along (z), its centre `centre` from the object.
  static engine::SceneObject& triggerBox(engine::SceneObject& parent, const std::string& name,
                                         const glm::vec3& position, const glm::quat& rotation, const glm::vec3& size,
                                         const glm::vec3& centre = glm::vec3(0.f));

  // Tiles named "FailCollider" under "FallZone": a flat layer under the whole level.
  static engine::SceneObject& fallZone(engine::SceneObject& root, const TrackLayout& layout);
  // One volume per run of neighbouring pieces with the same zone, under "Zones".
  static void zones(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout);
  // A box under the road at each piece's instant-fail point, under "FailVolumes".
  static std::vector<engine::SceneObject*> failVolumes(engine::SceneObject& root, const LevelSpec& level,
                                                       const TrackLayout& layout);
};

}  // namespace levels
