#include "scenes/race_scene/CarStyles.h"

#include <string>

#include "platform/vehicle/CarTuning.h"

namespace race_scene {
namespace {

// A hatchback: a short bonnet and a tall cabin that runs on to a near-upright tail.
void hatchback(render::CarShape& s) {
  s.bonnetDrop = 0.08f;
  s.screenFoot = 0.27f;
  s.roofFront = 0.42f;
  s.roofBack = 0.86f;
  s.rearFoot = 0.95f;
  s.cabinHeight = 0.55f;
  s.roofWidth = 0.8f;
}

// A muscle car: a long bonnet, a low short cabin set far back, wide arches.
void muscle(render::CarShape& s) {
  s.bonnetDrop = 0.04f;
  s.tailDrop = 0.02f;
  s.nose = 0.96f;
  s.screenFoot = 0.42f;
  s.roofFront = 0.55f;
  s.roofBack = 0.72f;
  s.rearFoot = 0.82f;
  s.cabinHeight = 0.42f;
  s.roofWidth = 0.72f;
  s.flaredArches = true;
  s.rimSpokes = 6;
}

// A wedge of a supercar: a low nose, a long raked screen, a small cabin and a wing.
void supercar(render::CarShape& s) {
  s.bodyHeight *= 0.85f;
  s.bonnetDrop = 0.16f;
  s.nose = 0.84f;
  s.screenFoot = 0.22f;
  s.roofFront = 0.46f;
  s.roofBack = 0.6f;
  s.rearFoot = 0.84f;
  s.cabinHeight = 0.38f;
  s.roofWidth = 0.64f;
  s.spoiler = 0.28f;
  s.rimSpokes = 10;
  s.rim = {0.2f, 0.2f, 0.22f, 1.f};
}

// A roadster: open, with a raked screen, a roll bar and a little wing.
void roadster(render::CarShape& s) {
  s.bonnetDrop = 0.1f;
  s.nose = 0.88f;
  s.screenFoot = 0.4f;
  s.roofFront = 0.5f;
  s.roofBack = 0.66f;
  s.rearFoot = 0.78f;
  s.cabinHeight = 0.45f;
  s.openTop = true;
  s.spoiler = 0.16f;
  s.rim = {0.95f, 0.75f, 0.2f, 1.f};
}

// A saloon: three boxes, bonnet, cabin and boot.
void saloon(render::CarShape& s) {
  s.screenFoot = 0.3f;
  s.roofFront = 0.44f;
  s.roofBack = 0.7f;
  s.rearFoot = 0.83f;
}

// An estate: the roof runs on to the tail.
void estate(render::CarShape& s) {
  s.screenFoot = 0.3f;
  s.roofFront = 0.44f;
  s.roofBack = 0.92f;
  s.rearFoot = 0.97f;
  s.cabinHeight = 0.52f;
  s.roofWidth = 0.82f;
  s.rimSpokes = 4;
}

// A pickup: a tall cab and an open bed.
void pickup(render::CarShape& s) {
  s.bonnetDrop = 0.02f;
  s.nose = 0.97f;
  s.screenFoot = 0.3f;
  s.roofFront = 0.4f;
  s.roofBack = 0.55f;
  s.rearFoot = 0.58f;
  s.cabinHeight = 0.58f;
  s.roofWidth = 0.84f;
  s.bed = true;
  s.flaredArches = true;
  s.rimSpokes = 6;
  s.rim = {0.3f, 0.3f, 0.32f, 1.f};
}

}  // namespace

render::CarShape carShape(const vehicle::CarTuning& car) {
  render::CarShape s;
  s.width = car.halfExtents.x * 2.f;
  s.length = car.halfExtents.z * 2.f;
  s.bodyHeight = car.halfExtents.y * 2.f;
  s.wheelRadius = car.wheelRadius;
  s.wheelHalfTrack = car.wheelHalfTrack;
  s.frontAxle = car.wheelFrontZ;
  s.rearAxle = car.wheelRearZ;
  s.axleHeight = car.wheelMountY - car.suspensionRest;
  const std::string& name = car.name;
  if (name == "Sprinter") hatchback(s);
  else if (name == "Bruiser") muscle(s);
  else if (name == "Comet") supercar(s);
  else if (name == "Gecko") roadster(s);
  else if (name == "Rival Blue") estate(s);
  else if (name == "Rival Green") pickup(s);
  else saloon(s);
  return s;
}

}  // namespace race_scene
