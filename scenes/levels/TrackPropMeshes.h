#pragma once
// The shapes of what stands along a track besides the road. Each is built
// once per level and shared by every prop of its kind.
#include <memory>

#include "platform/render/Mesh.h"

namespace levels {

struct TrackPropMeshes {
  // A gantry over the road: two posts and a beam (submesh 0) and a
  // chequered band under the beam (submesh 1). Origin on the road's centre
  // line; `span` between the posts' inner faces.
  static std::shared_ptr<const render::Mesh> arch(float span, float height);
  // An upright cylinder standing on its origin, with a stripe down one side
  // (submesh 1) so that its turning shows.
  static std::shared_ptr<const render::Mesh> stripedCylinder(float radius, float height);
  // A nitro pickup: a disc standing on edge, centred on its origin, in a
  // wider and thicker halo (submesh 1).
  static std::shared_ptr<const render::Mesh> nitroDisc(float radius, float thickness);
  // A checkpoint gate over the road: two slim posts and a beam (submesh 0)
  // with a band along the beam's face that glows (submesh 1). Origin on the
  // road's centre line; `span` between the posts' inner faces.
  static std::shared_ptr<const render::Mesh> gate(float span, float height);
  // A pillar under the road, standing on its origin: a square shaft and a
  // wider head that the slab rests on, its light and shade in its vertex
  // colours for a glowing material (there are many, and they are tall).
  static std::shared_ptr<const render::Mesh> pillar(float height, float side);
  // A sign on two posts on a ledge a metre deep (submesh 0), with its panel
  // (submesh 1) facing -Z; origin on the ledge's top between the posts.
  static std::shared_ptr<const render::Mesh> sign(float width, float height, float clearance);
  // What a hammer hangs from: a post standing `outward` metres across from
  // the pivot (+X) and `behind` metres along -Z, an arm to the pivot's
  // height and an axle to the pivot, which is the origin.
  static std::shared_ptr<const render::Mesh> hammerSupport(float pivotHeight, float outward, float behind);
};

}  // namespace levels
