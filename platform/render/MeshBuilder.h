#pragma once
// The game's shapes, built in code. Sizes are in scene units; every shape is
// centred on its origin unless its comment says otherwise. Shapes with parts
// put each part in its own submesh, so a renderer can give each its material.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace render {

// A car's body, described by its side view: a lower body whose top runs from
// the nose over the bonnet to the belt line and on to the tail, and a cabin
// (the glasshouse) standing on it between the foot of the windscreen and the
// foot of the rear window. Lengths are along the car from its front bumper
// (0) to its rear one (1); heights and widths in metres. The defaults make a
// plain saloon of the chassis box's size.
struct CarShape {
  float width = 1.8f;
  float length = 4.0f;
  float bodyHeight = 0.55f;  // the lower body, bottom to belt line, centred on the origin
  float bonnetDrop = 0.1f;   // how far the nose sits below the belt line
  float tailDrop = 0.04f;    // and the tail
  float nose = 0.9f;         // the nose's width, of the body's
  // The glasshouse: foot of the windscreen, front and back of the roof, foot of the rear window.
  float screenFoot = 0.3f;
  float roofFront = 0.45f;
  float roofBack = 0.72f;
  float rearFoot = 0.86f;
  float cabinHeight = 0.5f;
  float roofWidth = 0.76f;   // of the body's width
  bool openTop = false;      // a roadster: a windscreen and a roll bar, no roof
  bool bed = false;          // a pickup: an open load bed behind the cabin
  float spoiler = 0.f;       // a rear wing this high over the tail (0: none)
  bool flaredArches = false; // wide wheel arches standing out of the flanks
  glm::vec4 trim{0.08f, 0.08f, 0.09f, 1.f};
  glm::vec4 glass{0.13f, 0.18f, 0.26f, 1.f};
  // Wheels: where the simulation holds their centres (relative to the body's
  // origin), and their size.
  float wheelRadius = 0.36f;
  float wheelWidth = 0.28f;
  float wheelHalfTrack = 0.8f;
  float frontAxle = 1.3f;
  float rearAxle = -1.3f;
  float axleHeight = -0.3f;
  int rimSpokes = 5;
  glm::vec4 rim{0.75f, 0.76f, 0.8f, 1.f};
};

// A car: the body, and one wheel mesh for the four wheels, which the vehicle
// turns and steers on objects of their own.
struct CarMeshes {
  // Submesh 0 the paint; 1 glass, trim, arches and tyres' surroundings, by
  // vertex colour; 2 the lamps (head and tail, by vertex colour), to glow.
  std::shared_ptr<const Mesh> body;
  std::shared_ptr<const Mesh> wheel;  // axle along X; tyre and rim by vertex colour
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
