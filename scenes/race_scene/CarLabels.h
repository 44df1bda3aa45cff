#pragma once
// The labels a race car carries over it on screen. They hang from the car's
// label holder, which must be its first child: a canvas that follows the car
// (see WorldLabel), drawn under the HUD.
//   an opponent's holder: child 0, its name label;
//   the player's holder: child 0, "You"; child 1, the backdrop of the gap
//   readout; children 2 and 3, the gap labels for the first and the second
//   opponent, each with two markers: child 0 shown while that opponent leads,
//   child 1 otherwise.
#include <string>

namespace engine {
class SceneObject;
}

namespace race_scene {

// `lift`: metres above the car's origin where the labels sit.
void addNameLabel(engine::SceneObject& car, const std::string& name, float lift);
void addGapReadout(engine::SceneObject& car, float lift);

}  // namespace race_scene
