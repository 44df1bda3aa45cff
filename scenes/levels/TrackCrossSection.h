#pragma once
// The road's cross-section, shared by its meshes and its colliders so that
// what a player sees is what the wheels touch. Distances in metres from the
// centre line (across) and from the road surface (up).
namespace levels {

struct TrackCrossSection {
  // The slab under the road surface; deep enough that a landing car cannot
  // sink through it in one step.
  static constexpr float kSlabDepth = 1.f;
  // Painted bands along the edges of the surface, flush with it.
  static constexpr float kKerbWidth = 0.6f;
  static constexpr float kBeamKerbWidth = 0.3f;
  // Low walls just outside the surface; high enough to catch a car's body
  // (its underside rides about half a metre up), low enough to see over.
  static constexpr float kRailHeight = 0.8f;
  static constexpr float kRailThickness = 0.3f;

  static float kerbWidth(bool beam) { return beam ? kBeamKerbWidth : kKerbWidth; }
};

}  // namespace levels
