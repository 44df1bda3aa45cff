#pragma once
// The race's rule inside the orbit camera, every frame it has a car: while
// the player drags over the view, the finger's movement since the last frame
// turns the camera round the car (across) and up or down (along).
#include <glm/glm.hpp>

namespace vehicle {
class OrbitCamera;
}

namespace race {

// The camera's speeds are per unit of movement and per 0.02 s step.
constexpr float kOrbitDragScale = 0.02f;

void orbitDragRule(vehicle::OrbitCamera& camera, glm::vec2 pointerMovement);

}  // namespace race
