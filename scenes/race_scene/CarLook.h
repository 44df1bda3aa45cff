#pragma once
// The drawn car: a painted body and four wheels that follow the simulation.
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}
namespace vehicle {
struct CarTuning;
}

namespace race_scene {

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, const glm::vec4& paint);

}  // namespace race_scene
