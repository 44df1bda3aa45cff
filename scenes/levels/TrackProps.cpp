/*
 * Places what stands along a track: build() walks the level's pieces, asks the layout for a frame
 * at each pickup's or prop's fraction of its piece, and hands it to the function for that kind.
 * gate() and arch() are called separately, with a distance along the centre line. Meshes that are
 * the same for each prop of a kind are made once in the constructor and shared. The level, layout
 * and look are held by pointer, so they must outlive this object.
 */
#include "scenes/levels/TrackProps.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "race/CylinderRotation.h"
#include "race/HammerHurdle.h"
#include "race/TextureChanging.h"
#include "scenes/levels/TrackCrossSection.h"
#include "scenes/levels/TrackPropMeshes.h"
#include "scenes/levels/TrackVolumes.h"

namespace levels {
namespace {

constexpr float kNitroLift = 1.2f;  // the pickup's centre over the road
// With its centre kNitroLift above the road, a volume 2.4 high reaches from the surface to 2.4 m.
const glm::vec3 kNitroVolume{3.f, 2.4f, 3.f};
constexpr float kDiscRadius = 0.8f;
constexpr float kDiscThickness = 0.25f;
// The hammer's pivot stands this high over the road, so that its head just
// skims the road at the bottom of the swing.
constexpr float kHammerPivotHeight = TrackProps::kHammerHandle + TrackProps::kHammerHeadRadius + 0.3f;
constexpr float kSupportOutward = 1.6f;
constexpr float kSupportBehind = 1.5f;
constexpr float kSignWidth = 6.f;
constexpr float kSignHeight = 2.5f;
constexpr float kSignClearance = 3.f;
// From the rails' outer face to the sign's centre: its ledge meets the slab.
constexpr float kSignOffRoad = kSignWidth * 0.5f + 0.5f;
// Up to the beam's underside; the chequered band takes the lowest metre of it, leaving 6 m free.
constexpr float kArchHeight = 7.f;
constexpr float kGateHeight = 5.5f;

// `materials` go in the order of the mesh's submeshes. `isStatic` is for objects that stay where
// they are placed; whatever spins or swings passes false.
render::MeshRenderer& draw(engine::SceneObject& object, std::shared_ptr<const render::Mesh> mesh,
                           std::vector<std::shared_ptr<render::Material>> materials, bool isStatic) {
  auto& renderer = object.addComponent<render::MeshRenderer>(std::move(mesh), std::move(materials));
  renderer.setStatic(isStatic);
  return renderer;
}

// Two rings of 12 points, at the foot and the top, for a convex hull. The points lie on the
// radius, so the middle of each flat side falls about 3% inside the drawn cylinder.
std::vector<glm::vec3> cylinderPoints(float radius, float height) {
  std::vector<glm::vec3> points;
  constexpr int kSides = 12;
  for (int i = 0; i < kSides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSides;
    for (float y : {0.f, height}) points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
  }
  return points;
}

}  // namespace

TrackProps::TrackProps(const LevelSpec& level, const TrackLayout& layout, const TrackLook& look)
    : level_(&level),
      layout_(&layout),
      look_(&look),
      disc_(TrackPropMeshes::nitroDisc(kDiscRadius, kDiscThickness)),
      cylinder_(TrackPropMeshes::stripedCylinder(kCylinderRadius, kCylinderHeight)),
      hammer_(render::MeshBuilder::hammer(kHammerHandle, kHammerHeadLength, kHammerHeadRadius)),
      support_(TrackPropMeshes::hammerSupport(kHammerPivotHeight, kSupportOutward, kSupportBehind)),
      sign_(TrackPropMeshes::sign(kSignWidth, kSignHeight, kSignClearance)) {}

void TrackProps::build(engine::SceneObject& root) const {
  engine::SceneObject& pickups = root.createChild("Pickups");
  engine::SceneObject& props = root.createChild("Props");
  for (size_t i = 0; i < level_->pieces.size(); ++i) {
    const PieceSpec& piece = level_->pieces[i];
    for (float at : piece.nitro) nitro(pickups, layout_->frameAt(*level_, i, at));
    for (const PropSpec& prop : piece.props) {
      const TrackFrame frame = layout_->frameAt(*level_, i, prop.at);
      const float half = piece.width * 0.5f;
      switch (prop.kind) {
        case PropKind::Cylinder: cylinder(props, frame, half, prop); break;
        case PropKind::Hammer: hammer(props, frame, half, prop); break;
        case PropKind::Sign: sign(props, frame, half, prop); break;
      }
    }
  }
}

// The trigger takes the road's full rotation, so it lies flat on slopes and banking, while the
// disc takes the heading alone and stands upright. The disc is a child, so its spin leaves the
// trigger still.
void TrackProps::nitro(engine::SceneObject& parent, const TrackFrame& frame) const {
  engine::SceneObject& pickup = TrackVolumes::triggerBox(parent, "Nitro", frame.position + frame.up * kNitroLift,
                                                         frame.rotation(), kNitroVolume);
  pickup.setTag(kNitroTag);
  engine::SceneObject& disc = pickup.createChild("Disc");
  disc.transform().setPositionAndRotation(pickup.transform().position(), frame.heading());
  disc.addComponent<CylinderRotation>().rotationSpeed = kNitroSpin;
  draw(disc, disc_, {look_->nitro, look_->halo}, false).setCastsShadows(false);
}

// `side` scales the room left beside the cylinder: on a road with `half` 5, side 1 puts the centre
// at 5 less the radius. A road narrower than the cylinder gets it on the centre line.
void TrackProps::cylinder(engine::SceneObject& parent, const TrackFrame& frame, float half,
                          const PropSpec& prop) const {
  // Kept whole on the road, whatever the side.
  const float across = prop.side * std::max(0.f, half - kCylinderRadius);
  engine::SceneObject& post = parent.createChild("Cylinder");
  post.transform().setPositionAndRotation(frame.position + frame.right * across, frame.heading());
  post.addComponent<physics::ConvexHullCollider>().setPoints(cylinderPoints(kCylinderRadius, kCylinderHeight));
  // Only this child spins, carrying the visible mesh; the collider stays still on the parent.
  engine::SceneObject& body = post.createChild("Spin");
  body.transform().setPositionAndRotation(post.transform().position(), post.transform().rotation());
  body.addComponent<CylinderRotation>().rotationSpeed = prop.rotationSpeed;
  draw(body, cylinder_, {look_->hazard, look_->banner}, false);
}

void TrackProps::hammer(engine::SceneObject& parent, const TrackFrame& frame, float half, const PropSpec& prop) const {
  // Raised straight up, not along the road's own up, so the hammer hangs plumb on a banked road.
  // The object's origin is the pivot, so turning the object swings the hammer.
  const glm::vec3 pivot = frame.position + frame.right * (prop.side * half) + glm::vec3(0.f, kHammerPivotHeight, 0.f);
  const glm::quat heading = frame.heading();
  engine::SceneObject& swing = parent.createChild("Hammer");
  swing.transform().setPositionAndRotation(pivot, heading);
  auto& body = swing.addComponent<physics::Rigidbody>();
  // Kinematic, so neither gravity nor a car's impact moves the hammer.
  body.setKinematic(true);
  auto& handle = swing.addComponent<physics::BoxCollider>();
  handle.setSize({0.35f, kHammerHandle, 0.35f});
  handle.setCenter({0.f, -kHammerHandle * 0.5f, 0.f});
  auto& head = swing.addComponent<physics::BoxCollider>();
  // A box round the head, as thick as its diameter and centred on the handle's lower end, where
  // the handle's box stops too.
  head.setSize({kHammerHeadLength, 2.f * kHammerHeadRadius, 2.f * kHammerHeadRadius});
  head.setCenter({0.f, -kHammerHandle, 0.f});
  swing.addComponent<HammerHurdle>();
  draw(swing, hammer_, {look_->hazard, look_->structure}, false);

  // The support stands outside the road on the hammer's side, out of the swing's plane.
  const float outward = prop.side < 0.f ? -1.f : 1.f;
  // A sibling of the hammer, not its child, so it doesn't swing along.
  engine::SceneObject& support = parent.createChild("HammerSupport");
  // The mesh has its post on +X. For a hammer on the left, a half turn about the vertical brings
  // the post to -X, and its -Z side round to +Z: the post then stands 1.5 m beyond the hammer
  // along the track instead of before it, still clear of the swing.
  support.transform().setPositionAndRotation(
      pivot, heading * glm::angleAxis(outward > 0.f ? 0.f : glm::radians(180.f), glm::vec3(0, 1, 0)));
  draw(support, support_, {look_->structure}, true);
}

void TrackProps::sign(engine::SceneObject& parent, const TrackFrame& frame, float half, const PropSpec& prop) const {
  const float outward = prop.side < 0.f ? -1.f : 1.f;
  // Only the sign of `side` counts, with 0 taken as right. On a road 10 wide the centre lies 5 +
  // 3.5 m out, plus the rail's thickness.
  const float across = outward * (half + TrackCrossSection::kRailThickness + kSignOffRoad);
  engine::SceneObject& board = parent.createChild("Sign");
  board.transform().setPositionAndRotation(frame.position + frame.right * across, frame.heading());
  // A material per sign, held by both the renderer and TextureChanging, so a colour change shows
  // on this board alone.
  auto material = std::make_shared<render::Material>(look_->signColor, "Sign");
  draw(board, sign_, {look_->structure, material}, true);
  board.addComponent<TextureChanging>().MatOfObj = material;
}

engine::SceneObject& TrackProps::gate(engine::SceneObject& parent, float distance) const {
  const TrackFrame frame = layout_->frameAtDistance(*level_, distance);
  // Leaves 0.3 m between each rail and post: a road 10 wide gives 10.6 plus both rails. At a joint
  // the width is that of the piece starting there. As the span varies, each call builds its own
  // mesh.
  const float span = level_->pieces[layout_->pieceAt(distance)].width + 2.f * TrackCrossSection::kRailThickness + 0.6f;
  engine::SceneObject& gate = parent.createChild("Gate");
  gate.transform().setPositionAndRotation(frame.position, frame.heading());
  draw(gate, TrackPropMeshes::gate(span, kGateHeight), {look_->arch, look_->beacon}, true);
  return gate;
}

engine::SceneObject& TrackProps::arch(engine::SceneObject& parent, const char* name, float distance) const {
  const TrackFrame frame = layout_->frameAtDistance(*level_, distance);
  // As for a gate, but with 0.5 m to spare on each side.
  const float span = level_->pieces[layout_->pieceAt(distance)].width + 2.f * TrackCrossSection::kRailThickness + 1.f;
  engine::SceneObject& gantry = parent.createChild(name);
  gantry.transform().setPositionAndRotation(frame.position, frame.heading());
  draw(gantry, TrackPropMeshes::arch(span, kArchHeight), {look_->arch, look_->banner}, true);
  return gantry;
}

}  // namespace levels
