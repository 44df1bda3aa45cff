/*
 * Tests whether a respawned car would touch a hazard on its way down to the road. The track is
 * first turned into a list of volumes, each a name with a test for a world point. Each checkpoint
 * then gets a cloud of points that fills the car's box at steps down the drop, and the first
 * volume holding one of them becomes that checkpoint's problem. The tests keep references to scene
 * objects and read their transforms when called, so the track must outlive the list.
 */
#include "trials/RespawnClearance.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "race/SceneLookup.h"
#include "scenes/levels/TrackVolumes.h"

namespace trials {
namespace {

// The car is sampled at points this far apart at most, inside and on its box.
constexpr float kSampleSpacing = 0.4f;
constexpr float kMargin = RespawnClearance::kMargin;

struct Hazard {
  // Ends the sentence "the respawn pose lies in ...", so it carries its own article.
  std::string what;
  std::function<bool(const glm::vec3&)> contains;
};

// Takes a world point into the object's own frame, where its boxes are aligned with the axes and
// plain comparisons will do.
glm::vec3 local(const engine::SceneObject& object, const glm::vec3& world) {
  return glm::inverse(object.transform().rotation()) * (world - object.transform().position());
}

// Every box collider of the object, as a volume.
void addBoxes(std::vector<Hazard>& hazards, const engine::SceneObject& object, const std::string& what) {
  for (const physics::BoxCollider* box : object.getComponents<physics::BoxCollider>()) {
    // The margin goes on every side: a box 2 m wide has a half extent of 1 and counts as 1.3.
    const glm::vec3 half = box->size() * 0.5f + kMargin;
    const glm::vec3 centre = box->center();
    hazards.push_back({what, [&object, half, centre](const glm::vec3& p) {
                         const glm::vec3 d = glm::abs(local(object, p) - centre);
                         return d.x <= half.x && d.y <= half.y && d.z <= half.z;
                       }});
  }
}

// A hammer turns about its own Z axis: whatever its boxes reach makes a disc.
void addSweep(std::vector<Hazard>& hazards, const engine::SceneObject& hammer) {
  float radius = 0.f, thickness = 0.f;
  for (const physics::BoxCollider* box : hammer.getComponents<physics::BoxCollider>())
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the corner's number picks the sign of one axis: corner 5 has bits 0 and 2 set,
      // which gives (+, -, +).
      const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const glm::vec3 point = box->center() + sign * box->size() * 0.5f;
      // The farthest corner from the axis sets the disc. A corner at (3, 4, 0.5) gives a radius of
      // 5 and a thickness of 0.5 to either side, or 5.3 and 0.8 with the margin.
      radius = std::max(radius, glm::length(glm::vec2(point.x, point.y)));
      thickness = std::max(thickness, std::abs(point.z));
    }
  radius += kMargin;
  thickness += kMargin;
  hazards.push_back({"the sweep of a hammer", [&hammer, radius, thickness](const glm::vec3& p) {
                       // Turning about Z changes neither the local z nor the distance from the
                       // axis, so the angle the hammer stands at does not matter.
                       const glm::vec3 l = local(hammer, p);
                       return std::abs(l.z) <= thickness && glm::length(glm::vec2(l.x, l.y)) <= radius;
                     }});
}

// A post turns about its own upright axis, inside its own outline.
void addPost(std::vector<Hazard>& hazards, const engine::SceneObject& post) {
  const auto* hull = post.getComponent<physics::ConvexHullCollider>();
  // A prop without hull points adds no hazard, and the first point is read only after this test.
  if (!hull || hull->points().empty()) return;
  // The heights start from a real point, not from zero, since the hull may lie wholly above or
  // below the object's origin.
  float radius = 0.f, low = hull->points().front().y, high = low;
  for (const glm::vec3& point : hull->points()) {
    radius = std::max(radius, glm::length(glm::vec2(point.x, point.z)));
    low = std::min(low, point.y);
    high = std::max(high, point.y);
  }
  radius += kMargin;
  low -= kMargin;
  high += kMargin;
  hazards.push_back({"a post", [&post, radius, low, high](const glm::vec3& p) {
                       const glm::vec3 l = local(post, p);
                       return l.y >= low && l.y <= high && glm::length(glm::vec2(l.x, l.z)) <= radius;
                     }});
}

// The order matters: the check stops at the first hazard met, so the fall zone is named before a
// fail volume, and either before a prop.
std::vector<Hazard> hazardsOf(const levels::BuiltTrack& track) {
  std::vector<Hazard> hazards;
  if (const engine::SceneObject* fall = track.root->findChild("FallZone"))
    for (const engine::SceneObject* tile : fall->children()) addBoxes(hazards, *tile, "the fall zone");
  for (const engine::SceneObject* volume : track.failVolumes) addBoxes(hazards, *volume, "an instant-fail volume");
  if (const engine::SceneObject* props = track.root->findChild("Props"))
    for (const engine::SceneObject* prop : props->children()) {
      // Props are told apart by exact name; those with other names are no hazard here.
      if (prop->name() == "Hammer") addSweep(hazards, *prop);
      if (prop->name() == "Cylinder") addPost(hazards, *prop);
    }
  return hazards;
}

// Points over the car's box from the pose down by kDrop.
std::vector<glm::vec3> carColumn(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& half) {
  std::vector<glm::vec3> points;
  // Rounded up, so the spacing never exceeds the limit: a side of 1.8 m makes 5 cells of 0.36 m,
  // with 6 points. Each half extent must be above zero, as the cell counts are divisors below.
  const glm::ivec3 cells = glm::ivec3(glm::ceil(2.f * half / kSampleSpacing));
  // A drop of 3 m makes 8 steps of 0.375 m, so the box is sampled at 9 heights, both ends
  // included.
  const int drops = static_cast<int>(std::ceil(RespawnClearance::kDrop / kSampleSpacing));
  for (int d = 0; d <= drops; ++d) {
    const glm::vec3 centre = position - glm::vec3(0.f, RespawnClearance::kDrop * d / drops, 0.f);
    for (int x = 0; x <= cells.x; ++x)
      for (int y = 0; y <= cells.y; ++y)
        for (int z = 0; z <= cells.z; ++z) {
          const glm::vec3 t(static_cast<float>(x) / cells.x, static_cast<float>(y) / cells.y,
                            static_cast<float>(z) / cells.z);
          // Each part of t runs from 0 to 1, which spans the box from -half to +half; the offset
          // is turned with the car, while the drop stays along world Y.
          points.push_back(centre + rotation * (-half + 2.f * half * t));
        }
  }
  return points;
}

}  // namespace

std::vector<RespawnProblem> RespawnClearance::check(const levels::BuiltTrack& track, const glm::vec3& carHalfExtents) {
  std::vector<RespawnProblem> problems;
  const std::vector<Hazard> hazards = hazardsOf(track);
  for (const engine::SceneObject* checkpoint : track.checkpoints->children()) {
    long number = 0;
    const engine::SceneObject* heading = checkpoint->child(0);
    // Children whose name gives no checkpoint number, or that have no child to take the heading
    // from, are passed over.
    if (!race::checkpointNumber(checkpoint->name(), number) || !heading) continue;
    // Raised by the same drop the column descends, so its last step centres the box on the
    // checkpoint's own position.
    const glm::vec3 pose = checkpoint->transform().position() + glm::vec3(0.f, kDrop, 0.f);
    const std::vector<glm::vec3> column = carColumn(pose, heading->transform().rotation(), carHalfExtents);
    for (const Hazard& hazard : hazards) {
      const bool meets = std::any_of(column.begin(), column.end(), hazard.contains);
      if (meets) {
        problems.push_back({static_cast<int>(number), "the respawn pose lies in " + hazard.what});
        // One problem per checkpoint is enough; further hazards at the same pose go unreported.
        break;
      }
    }
  }
  return problems;
}

}  // namespace trials
