#pragma once
// The drawn car: a painted body and four wheels that follow the simulation;
// or the ghost's: the same shape, see-through, with nothing simulated under it.
#include <memory>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}
namespace render {
class Material;
}
namespace vehicle {
struct CarTuning;
}

namespace race_scene {

// The body in a material of its own, for the opponents.
void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, const glm::vec4& paint);
// The body in a shared material, for the player's cars, painted in the garage.
void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, std::shared_ptr<render::Material> body);
// The see-through body and wheels of a car that only shows where a run went:
// no shadow, no effects, wheels at rest.
void addGhostLook(engine::SceneObject& car, const vehicle::CarTuning& spec);

}  // namespace race_scene
