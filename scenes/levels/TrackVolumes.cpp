#include "scenes/levels/TrackVolumes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"

namespace levels {
namespace {

constexpr float kFallZoneThickness = 10.f;
// Zones reach from a little under the road to well over a car in the air,
// and a little past its edges.
constexpr float kZoneBelow = 2.f;
constexpr float kZoneAbove = 10.f;
constexpr float kZoneBeyondEdge = 1.5f;
// An instant-fail volume: its top this far under the lowest road nearby.
constexpr float kFailVolumeClearance = 3.f;
constexpr float kFailVolumeDepth = 8.f;
constexpr float kFailVolumeLength = 24.f;
constexpr float kFailVolumeMinWidth = 24.f;

}  // namespace

engine::SceneObject& TrackVolumes::triggerBox(engine::SceneObject& parent, const std::string& name,
                                              const glm::vec3& position, const glm::quat& rotation,
                                              const glm::vec3& size, const glm::vec3& centre) {
  engine::SceneObject& volume = parent.createChild(name);
  volume.transform().setPositionAndRotation(position, rotation);
  auto& box = volume.addComponent<physics::BoxCollider>();
  box.setSize(size);
  box.setCenter(centre);
  box.setTrigger(true);
  return volume;
}

engine::SceneObject& TrackVolumes::fallZone(engine::SceneObject& root, const TrackLayout& layout) {
  engine::SceneObject& zone = root.createChild("FallZone");
  const glm::vec3 min = layout.boundsMin() - glm::vec3(kFallZoneMargin, 0.f, kFallZoneMargin);
  const glm::vec3 max = layout.boundsMax() + glm::vec3(kFallZoneMargin, 0.f, kFallZoneMargin);
  const float top = layout.boundsMin().y - kFallZoneDrop;
  const int across = static_cast<int>(std::ceil((max.x - min.x) / kFallZoneTile));
  const int along = static_cast<int>(std::ceil((max.z - min.z) / kFallZoneTile));
  const glm::vec2 tile((max.x - min.x) / across, (max.z - min.z) / along);
  for (int x = 0; x < across; ++x)
    for (int z = 0; z < along; ++z) {
      const glm::vec3 centre(min.x + tile.x * (x + 0.5f), top - kFallZoneThickness * 0.5f,
                             min.z + tile.y * (z + 0.5f));
      triggerBox(zone, kFallZoneName, centre, glm::quat(1.f, 0.f, 0.f, 0.f), {tile.x, kFallZoneThickness, tile.y});
    }
  return zone;
}

void TrackVolumes::zones(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout) {
  engine::SceneObject& parent = root.createChild("Zones");
  // A car leaving any volume of a zone's name loses the zone, even while it
  // is inside the next one, so a run of pieces shares a single volume.
  for (size_t first = 0; first < level.pieces.size();) {
    const std::optional<std::string>& zone = level.pieces[first].zone;
    size_t last = first;
    while (zone && last + 1 < level.pieces.size() && level.pieces[last + 1].zone == zone) ++last;
    if (zone) {
      const auto& samples = layout.samples();
      const size_t from = layout.pieces()[first].firstSample;
      const size_t to = layout.pieces()[last].lastSample;
      const glm::vec3 origin = samples[from].frame.position;
      std::vector<glm::vec3> points;
      auto cover = [&](const TrackSample& s) {
        const float reach = s.width * 0.5f + kZoneBeyondEdge;
        for (float side : {-1.f, 1.f})
          for (float height : {-kZoneBelow, kZoneAbove})
            points.push_back(s.frame.position + s.frame.right * (side * reach) + glm::vec3(0.f, height, 0.f) -
                             origin);
      };
      // Every other sample is plenty for a volume this much larger than the road.
      for (size_t i = from; i < to; i += 2) cover(samples[i]);
      cover(samples[to]);
      engine::SceneObject& volume = parent.createChild(*zone);
      volume.transform().setPosition(origin);
      auto& hull = volume.addComponent<physics::ConvexHullCollider>();
      hull.setPoints(std::move(points));
      hull.setTrigger(true);
    }
    first = last + 1;
  }
}

std::vector<engine::SceneObject*> TrackVolumes::failVolumes(engine::SceneObject& root, const LevelSpec& level,
                                                            const TrackLayout& layout) {
  engine::SceneObject& parent = root.createChild("FailVolumes");
  std::vector<engine::SceneObject*> volumes;
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const PieceSpec& piece = level.pieces[i];
    if (!piece.failVolume) continue;
    const TrackFrame frame = layout.frameAt(level, i, *piece.failVolume);
    const float at = layout.pieces()[i].startDistance + piece.length * *piece.failVolume;
    // Its top stays under every bit of road it reaches, so only a car that
    // has left the road can touch it.
    float lowest = frame.position.y;
    // Only the samples near it are visited (the margin leaves the exact test to the loop).
    const auto& samples = layout.samples();
    auto s = std::lower_bound(samples.begin(), samples.end(), at - kFailVolumeLength - 1.f,
                              [](const TrackSample& sample, float d) { return sample.distance < d; });
    for (; s != samples.end() && s->distance < at + kFailVolumeLength + 1.f; ++s)
      if (std::abs(s->distance - at) < kFailVolumeLength) lowest = std::min(lowest, s->frame.position.y);
    const float top = lowest - kFailVolumeClearance;
    const float width = std::max(kFailVolumeMinWidth, piece.width * 3.f);
    volumes.push_back(&triggerBox(parent, kFailVolumeName, {frame.position.x, top, frame.position.z}, frame.heading(),
                                  {width, kFailVolumeDepth, kFailVolumeLength}, {0.f, -kFailVolumeDepth * 0.5f, 0.f}));
  }
  return volumes;
}

}  // namespace levels
