#pragma once
// The labels a race car carries over it on screen. They hang from the car's
// label holder, which must be its first child: a canvas that stands above
// the car (see WorldLabel), drawn under the HUD.
//   an opponent's holder: child 0, its name label;
//   the player's holder: child 0, "You"; child 1, the backdrop of the gap
//   readout; children 2 and 3, the gap labels for the first and the second
//   opponent, each with two markers: child 0 shown while that opponent leads,
//   child 1 otherwise; children 4 and 5, the gaps as the player reads them.
#include <string>

namespace engine {
class SceneObject;
}
namespace vehicle {
struct CarTuning;
}

namespace race_scene {

void addNameLabel(engine::SceneObject& car, const vehicle::CarTuning& spec, const std::string& name);
void addGapReadout(engine::SceneObject& car, const vehicle::CarTuning& spec);

}  // namespace race_scene
