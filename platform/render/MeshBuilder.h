#pragma once
// The game's shapes, built in code. Sizes are in scene units; every shape is
// centred on its origin unless its comment says otherwise. Shapes with parts
// put each part in its own submesh, so a renderer can give each its material.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace render {

struct CarShape {
  float width = 1.8f;
  float length = 4.0f;
  float bodyHeight = 0.55f;   // of the lower body
  float cabinHeight = 0.5f;
  float wheelRadius = 0.36f;
  float wheelWidth = 0.28f;
};

// A car: the body, and one wheel mesh for the four wheels, which the vehicle
// turns and steers on objects of their own.
struct CarMeshes {
  std::shared_ptr<const Mesh> body;   // submesh 0 paint, 1 glass, lights and trim
  std::shared_ptr<const Mesh> wheel;  // axle along X
  // Wheel centres relative to the body's origin: front left, front right, rear left, rear right.
  std::array<glm::vec3, 4> wheelCentres;
  // Half the size of the lower body, which the body's origin is the centre of.
  glm::vec3 chassisHalfExtents;
};

class MeshBuilder {
 public:
  static std::shared_ptr<const Mesh> box(const glm::vec3& size);
  // A ramp rising along +Z: height 0 at the front (-Z) edge, full at the back.
  static std::shared_ptr<const Mesh> wedge(const glm::vec3& size);
  // Along Y.
  static std::shared_ptr<const Mesh> cylinder(float radius, float height, int segments = 24);
  // Hangs from its origin, a pivot at the top of the handle; the head swings
  // across X. Submesh 0 head, 1 handle.
  static std::shared_ptr<const Mesh> hammer(float handleLength = 4.f, float headLength = 2.f, float headRadius = 0.6f);
  static CarMeshes car(const CarShape& shape = {});
};

}  // namespace render
