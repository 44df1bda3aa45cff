#pragma once
// Each car of the game has its own silhouette: the shape of its body, built
// round its chassis box and its wheels where the simulation has them.
#include "platform/render/MeshBuilder.h"

namespace vehicle {
struct CarTuning;
}

namespace race_scene {

render::CarShape carShape(const vehicle::CarTuning& car);

}  // namespace race_scene
