#pragma once
// What stands on and beside the road: nitro pickups, spinning cylinders,
// swinging hammers, colour-sweep signs and the start and finish gantries.
//
// - A pickup is a trigger box tagged "NosCollider" over the road's centre
//   line, with a spinning, glowing disc in a halo as its child, so switching
//   it off hides both.
// - A cylinder stands on the road (a solid static collider; its turning about
//   its own axis leaves its shape where it is) and turns by CylinderRotation.
// - A hammer hangs from a pivot over the road (`side` -1 or 1: right over an
//   edge) and swings across it by HammerHurdle; a kinematic Rigidbody with
//   box colliders for its handle and head follows the swing and pushes cars
//   aside. Its lowest sweep skims the road under the pivot; with the pivot
//   over an edge of a road 10 m wide it clears the roof of a car on the
//   centre line, which is where the computer drivers go.
// - A sign stands off the road beside it, on the side `side` points to, its
//   panel facing the oncoming cars, its colour swept by TextureChanging
//   through a material of its own.
#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/render/Mesh.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"
#include "scenes/levels/TrackLook.h"

namespace levels {

class TrackProps {
 public:
  static constexpr const char* kNitroTag = "NosCollider";
  static constexpr float kNitroSpin = 90.f;  // degrees per second
  static constexpr float kHammerHandle = 5.f;
  static constexpr float kHammerHeadRadius = 0.5f;
  static constexpr float kHammerHeadLength = 1.4f;
  static constexpr float kCylinderRadius = 1.f;
  static constexpr float kCylinderHeight = 2.4f;

  TrackProps(const LevelSpec& level, const TrackLayout& layout, const TrackLook& look);

  // Every pickup and prop of the level, under "Pickups" and "Props".
  void build(engine::SceneObject& root) const;
  // A gantry across the road at a distance along it.
  engine::SceneObject& arch(engine::SceneObject& parent, const char* name, float distance) const;
  // A checkpoint's gate across the road at a distance along it (drawn only: the checkpoint is the volume).
  engine::SceneObject& gate(engine::SceneObject& parent, float distance) const;

 private:
  void nitro(engine::SceneObject& parent, const TrackFrame& frame) const;
  void cylinder(engine::SceneObject& parent, const TrackFrame& frame, float half, const PropSpec& prop) const;
  void hammer(engine::SceneObject& parent, const TrackFrame& frame, float half, const PropSpec& prop) const;
  void sign(engine::SceneObject& parent, const TrackFrame& frame, float half, const PropSpec& prop) const;

  const LevelSpec* level_;
  const TrackLayout* layout_;
  const TrackLook* look_;
  std::shared_ptr<const render::Mesh> disc_, cylinder_, hammer_, support_, sign_;
};

}  // namespace levels
