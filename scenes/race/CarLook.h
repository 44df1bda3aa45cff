#pragma once
// The drawn car: a painted body and four wheels that follow the simulation.
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}
namespace vehicle {
struct CarSpec;
}

namespace race_scene {

void addCarLook(engine::SceneObject& car, const vehicle::CarSpec& spec, const glm::vec4& paint);

}  // namespace race_scene
