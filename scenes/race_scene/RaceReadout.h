#pragma once
// The opponents' names and the gap readout of the race scene: the readout
// on the race controller's object, with the names the opponents can bear.
// The labels themselves come with the car templates (see CarLabels.h).
namespace engine {
class SceneObject;
}

namespace race_scene {

void addOpponentReadout(engine::SceneObject& gamePlayController);

}  // namespace race_scene
