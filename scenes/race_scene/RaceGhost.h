#pragma once
// The ghost of the race scene: when the Ghost setting is on and the raced
// level has a best run, that run's car drives along, see-through, on an
// object of its own ("Ghost") that has no body, no collider and no car tag.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace replay {
class PoseTrack;
}

namespace race_scene {

// The raced level's best run, in the car it was driven in, if the setting
// wants it and there is one.
void addGhost(engine::Scene& scene);
// A ghost of `vehicle` (a player car, 0..3) driving `track`.
engine::SceneObject& addGhost(engine::Scene& scene, const replay::PoseTrack& track, int vehicle);

}  // namespace race_scene
