/*
 * Builds tracks from level text in a real engine and checks the objects that come out: road,
 * checkpoints, fall zone, supports, zones, pickups, start grid, finish and props. Most tests parse
 * one shared level, compute its TrackLayout separately, and use that as the yardstick for where
 * the built objects should lie. The fixture loads its scene inside the build call, so objects can
 * be inspected straight away, but the tests step once before casting rays so that the colliders
 * are in the physics world. Tests that need cars add them in the same scene builder as the track.
 * The last two cover scale: a track of 500 pieces, and the level files themselves.
 */
#include "scenes/levels/TrackBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FrameContent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneGatherer.h"
#include "race/CylinderRotation.h"
#include "race/HammerHurdle.h"
#include "race/TextureChanging.h"
#include "scenes/levels/TrackLayout.h"
#include "scenes/levels/TrackSupports.h"
#include "tests/scenes/ShippedLevels.h"
#include "tests/support/TempDir.h"

namespace {

using levels::BuiltTrack;
using levels::LevelSpec;
using levels::TrackLayout;

// A level with something of everything: a zone over a curve and the straight
// after it, pickups, a ramp, a long straight that needs checkpoints of its
// own, a kicker over a gap with an instant-fail volume under its lip, a beam
// and a straight with props.
constexpr const char* kLevel = R"({"name": "Test", "start": [100, 40, -50], "heading": 30, "pieces": [
    {"type": "straight", "length": 60},
    {"type": "curve", "angle": 90, "radius": 30, "bank": 10, "zone": "LowSpeedCollider"},
    {"type": "straight", "length": 40, "nitro": [0.25, 0.75], "zone": "LowSpeedCollider"},
    {"type": "ramp", "length": 40, "rise": 4, "zone": "CameraHighPoint"},
    {"type": "straight", "length": 260, "zone": "AwayNow"},
    {"type": "kicker", "length": 8, "rise": 2, "failVolume": 1},
    {"type": "gap", "length": 10, "rise": -2},
    {"type": "beam", "length": 40, "width": 4, "checkpoint": true},
    {"type": "straight", "length": 60, "checkpoint": true, "props": [
        {"type": "hammer", "at": 0.5, "side": 1},
        {"type": "cylinder", "at": 0.2, "side": -0.8, "rotationSpeed": 30},
        {"type": "sign", "at": 0.8, "side": 1}]},
    {"type": "straight", "length": 80}]})";

// A helper that returns a value cannot use ASSERT, so a bad text is recorded as a failure and an
// empty level is handed back for the caller to go on with.
LevelSpec parse(const std::string& text) {
  std::string error;
  auto level = levels::parseLevel(text, "test.json", error);
  EXPECT_TRUE(level) << error;
  return level.value_or(LevelSpec{});
}

// A real engine on a hand-driven clock whose one scene is built by the test;
// frames advance by one fixed step.
class TrackScene : public ::testing::Test {
 protected:
  // The builder runs before this returns, so it may capture the caller's locals by reference, as
  // long as scene 0 is not loaded again after they are gone.
  void build(std::function<void(engine::Scene&)> builder) {
    engine_.registerScene(0, "track", std::move(builder));
    engine_.loadSceneNow(0);
  }
  // The result is copied out of the builder. Its pointers lead to objects owned by the scene and
  // are valid only while that scene stays loaded. With active false the level's root is left
  // switched off.
  BuiltTrack buildLevel(const LevelSpec& level, bool active = true) {
    BuiltTrack built;
    build([&](engine::Scene& scene) { built = levels::buildTrack(scene, level, levels::TrackLook::standard(), 1, active); });
    return built;
  }
  // Advancing by exactly one fixed step ties frames to physics steps one to one. A step is 0.02 s,
  // so steps(100) is two seconds.
  void steps(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.advance(engine::Time::kFixedStep);
      engine_.frame();
    }
  }
  // Matches over the whole scene, not under one level, so a test that expects a single hit relies
  // on having built a single level.
  std::vector<engine::SceneObject*> named(const std::string& name) {
    std::vector<engine::SceneObject*> found;
    for (const auto& object : engine_.scene().objects())
      if (object->name() == name) found.push_back(object.get());
    return found;
  }
  // Empty when nothing lies within reach. From a few metres over the road, 10 m ends well above
  // the fall zone, which is at least 15 m down.
  std::optional<physics::RaycastHit> down(const glm::vec3& from, float reach = 10.f) {
    return physics::PhysicsWorld::of(engine_.scene()).raycast(from, {0.f, -1.f, 0.f}, reach);
  }

  // The clock is declared before the engine because the engine is constructed from it, and members
  // are destroyed in reverse order.
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
};

// The distance along the centre line nearest to a point.
float distanceAlong(const TrackLayout& layout, const glm::vec3& point) {
  const auto& samples = layout.samples();
  // Picks the closest sample without interpolating between samples, so the answer is only as fine
  // as their spacing; the callers that compare distances allow 0.5 m. There must be at least one
  // sample.
  const auto nearest = std::min_element(samples.begin(), samples.end(), [&](const auto& a, const auto& b) {
    return glm::distance(a.frame.position, point) < glm::distance(b.frame.position, point);
  });
  return nearest->distance;
}

// Drops the slope so that a tangent can be compared with an upright heading. The direction must
// not be vertical, or there is no length left to normalise.
glm::vec3 flatForward(const glm::vec3& forward) { return glm::normalize(glm::vec3(forward.x, 0.f, forward.z)); }

// World-space box of a box collider that is not turned (the fall zone's tiles).
struct Extent {
  glm::vec3 min, max;
};
// Works from position, centre and size alone, so it also expects the tile to be unscaled.
Extent extentOf(const engine::SceneObject& tile) {
  const auto* box = tile.getComponent<physics::BoxCollider>();
  const glm::vec3 centre = tile.transform().position() + box->center();
  return {centre - box->size() * 0.5f, centre + box->size() * 0.5f};
}

TEST(TrackBuilderFile, AMistakeNamesTheFileThePieceAndTheProblemAndBuildsNothing) {
  // Each row holds one mistake. In the first, a rise of 6 over 10 is 0.6, where 0.35 would allow
  // 3.5, and as the second entry it is reported as piece 2. The gap at the start is a fault of the
  // track as a whole, so that message names no piece.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"name": "T", "pieces": [{"type": "straight"}, {"type": "ramp", "length": 10, "rise": 6}]})",
       "piece 2 (ramp): too steep: a ramp may rise at most 0.35 of its length"},
      {R"({"name": "T", "pieces": [{"type": "straight", "nitro": [2]}, {"type": "straight"}]})",
       "piece 1 (straight): \"nitro\" places must be numbers between 0 and 1"},
      {R"({"name": "T", "pieces": [{"type": "gap"}, {"type": "straight"}]})",
       "a track cannot start or end with a gap"},
      {R"({"name": "T", "pieces": [{"type": "beam"}, {"type": "straight"}]})",
       "piece 1: the start needs a road at least 8 wide for three cars abreast"},
  };
  testing_support::TempDir folder;
  for (const auto& c : cases) {
    const auto file = folder.path() / "07.json";
    // The temporary stream closes here, so the text is written out before the builder opens the
    // file. Each row overwrites the one before.
    std::ofstream(file) << c.text;
    // A new engine with an empty scene for each row, so that any object found afterwards must have
    // come from the failed build.
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine.registerScene(0, "empty", [](engine::Scene&) {});
    engine.loadSceneNow(0);
    std::string error;
    EXPECT_FALSE(levels::buildTrackFile(engine.scene(), file, levels::TrackLook::standard(), 7, true, error));
    EXPECT_EQ(error, "level file " + file.string() + ": " + c.error);
    EXPECT_TRUE(engine.scene().objects().empty()) << c.text;
  }
}

TEST_F(TrackScene, CheckpointsAreNumberedFromOneInTrackOrderAndFaceAlongTheTrack) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  const BuiltTrack built = buildLevel(level);
  const engine::SceneObject& parent = *built.checkpoints;
  // The loop further down would pass on an empty list, so the number of children is settled first.
  ASSERT_GT(parent.childCount(), 5u);

  // Child 0 stands for the spawn point, which is "0": a marker, not a volume.
  const engine::SceneObject& marker = *parent.child(0);
  EXPECT_EQ(marker.name(), "0");
  EXPECT_FALSE(marker.compareTag("CheckPoint"));
  EXPECT_FALSE(marker.getComponent<physics::BoxCollider>());
  EXPECT_LT(glm::distance(marker.transform().position(), built.spawns[levels::kPlayerSpawn].position), 1e-3f);

  // Starts below zero so that a checkpoint at distance 0 would still count as further along.
  float previous = -1.f;
  std::vector<float> distances;
  for (size_t i = 1; i < parent.childCount(); ++i) {
    const engine::SceneObject& checkpoint = *parent.child(i);
    EXPECT_EQ(checkpoint.name(), std::to_string(i));
    EXPECT_TRUE(checkpoint.compareTag("CheckPoint")) << i;
    const auto* volume = checkpoint.getComponent<physics::BoxCollider>();
    ASSERT_TRUE(volume && volume->isTrigger()) << i;
    // At 0.02 s a step, a car would have to do 150 m/s to cover 3 m between two steps.
    EXPECT_GE(volume->size().z, 3.f) << "thick enough not to be skipped between steps";
    // The width is taken from the piece the checkpoint stands on, so a car cannot pass beside the
    // volume while on the road.
    EXPECT_GE(volume->size().x, level.pieces[layout.pieceAt(distanceAlong(layout, checkpoint.transform().position()))].width);

    const float at = distanceAlong(layout, checkpoint.transform().position());
    // Strictly greater, so two checkpoints in one place fail as well as two in the wrong order.
    EXPECT_GT(at, previous) << "checkpoint " << i << " is further along than the one before";
    previous = at;
    distances.push_back(at);

    ASSERT_GE(checkpoint.childCount(), 1u);
    // The heading is kept on the checkpoint's child, which is where a respawned car gets its
    // direction from.
    const glm::quat heading = checkpoint.child(0)->transform().rotation();
    // On a slope or bank the layout's forward is tilted, while the respawn heading is level;
    // flattening it lets the two be compared. A dot of 0.999 allows about 2.6 degrees.
    const glm::vec3 along = flatForward(layout.frameAtDistance(level, at).forward);
    EXPECT_GT(glm::dot(heading * glm::vec3(0, 0, 1), along), 0.999f) << i;
    EXPECT_GT((heading * glm::vec3(0, 1, 0)).y, 0.999f) << "upright, " << i;

    // Put back there, a car stands on road, not over a gap or a kicker.
    const levels::PieceKind kind = level.pieces[layout.pieceAt(at)].kind;
    EXPECT_NE(kind, levels::PieceKind::Gap) << i;
    EXPECT_NE(kind, levels::PieceKind::Kicker) << i;
  }
  EXPECT_NEAR(distances.front(), levels::kStartLine, 0.5f) << "one on the start line";
  // Indices count from zero: 7 is the beam and 8 the straight after it, the two pieces with
  // "checkpoint": true.
  for (size_t piece : {7u, 8u})
    EXPECT_TRUE(std::any_of(distances.begin(), distances.end(), [&](float d) {
      return std::abs(d - layout.pieces()[piece].startDistance) < 0.5f;
    })) << "the one the file asks for at piece " << piece + 1;
  // The long straight gets its own, but none so near the kicker that a car could not speed up for it.
  const float kicker = layout.pieces()[5].startDistance;
  // The kicker starts after about 60 + 47 + 40 + 40 + 260 = 447 m, the 47 being a quarter turn of
  // radius 30. So no checkpoint may lie between about 367 m and 447 m, and up to there two
  // neighbours may be at most 125 m apart.
  for (size_t i = 1; i < distances.size(); ++i) {
    if (distances[i] < kicker) {
      EXPECT_LE(distances[i] - distances[i - 1], 125.f) << i;
    }
    EXPECT_FALSE(distances[i] < kicker && distances[i] > kicker - 80.f) << distances[i];
  }
}

TEST_F(TrackScene, OneFallZoneOfTilesUnderTheWholeLevel) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  const BuiltTrack built = buildLevel(level);
  const std::vector<engine::SceneObject*> tiles = named("FailCollider");
  ASSERT_FALSE(tiles.empty());
  const engine::SceneObject* zone = built.root->findChild("FallZone");
  // Starts higher than any road so that the first sample replaces it.
  float lowestRoad = 1e9f;
  for (const auto& sample : layout.samples()) lowestRoad = std::min(lowestRoad, sample.frame.position.y);
  for (const engine::SceneObject* tile : tiles) {
    // The race finds these tiles as children of FallZone, so their parent matters as well as their
    // name.
    EXPECT_EQ(tile->parent(), zone);
    ASSERT_TRUE(tile->getComponent<physics::BoxCollider>()->isTrigger());
    const Extent extent = extentOf(*tile);
    // All the tiles share one height, set by the lowest point of the whole road, so higher
    // stretches have a longer fall.
    EXPECT_NEAR(extent.max.y, lowestRoad - 15.f, 0.01f);
    EXPECT_LE(extent.max.x - extent.min.x, 300.f);
    EXPECT_LE(extent.max.z - extent.min.z, 300.f);
  }
  // Anything falling from the road, or flying well off its side, lands in a tile.
  for (const auto& sample : layout.samples())
    for (float off : {-60.f, 0.f, 60.f}) {
      // Sixty metres to either side of the centre line, at every sample. A hole between tiles or a
      // rim that is too narrow shows up as a point without a tile.
      const glm::vec3 p = sample.frame.position + sample.frame.right * off;
      // Only x and z are compared: the tops have been checked above, so a point inside a tile's
      // outline is a point that falls into it.
      EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(), [&](const engine::SceneObject* tile) {
        const Extent e = extentOf(*tile);
        return p.x >= e.min.x && p.x <= e.max.x && p.z >= e.min.z && p.z <= e.max.z;
      })) << "at " << sample.distance << " m, " << off << " m across";
    }
}

TEST_F(TrackScene, PillarsHoldTheRoadUpFromTheGroundFarBelowAndGatesStandOverTheCheckpoints) {
  const LevelSpec level = parse(kLevel);
  const BuiltTrack built = buildLevel(level);
  const TrackLayout layout = TrackLayout::build(level);
  // The ground is measured from the lowest bound of the layout, not from the start height, so a
  // descending track does not run into it.
  EXPECT_FLOAT_EQ(built.groundHeight, layout.boundsMin().y - levels::TrackSupports::kGroundDepth);

  const auto pillars = named("Pillar");
  // The allowance of 3 covers places without a pillar, such as the gap. The sum is unsigned, so
  // the level has to be at least three spacings long or the subtraction would wrap round.
  EXPECT_GT(pillars.size(), static_cast<size_t>(layout.length() / levels::TrackSupports::kPillarSpacing) - 3);
  for (const engine::SceneObject* pillar : pillars) {
    EXPECT_FLOAT_EQ(pillar->transform().position().y, built.groundHeight) << "stands on the ground";
    const auto* drawn = pillar->getComponent<render::MeshRenderer>();
    // The pillar's origin is at its foot, so the head is the position plus the top of the mesh's
    // bounds; this holds because pillars are drawn unscaled.
    const glm::vec3 head = pillar->transform().position() + glm::vec3(0.f, drawn->mesh()->bounds().max.y, 0.f);
    const float along = distanceAlong(layout, head);
    EXPECT_NE(level.pieces[layout.pieceAt(along)].kind, levels::PieceKind::Gap) << "nothing to hold over a gap";
    // The head should end 1 m under the centre line. The 0.6 m tolerance leaves room for slope and
    // for the head matching the nearest sample rather than the exact place.
    EXPECT_NEAR(head.y, layout.frameAtDistance(level, along).position.y - 1.f, 0.6f) << "up to the slab's underside";
  }
  // One gate per checkpoint but the first, on the start line under its gantry.
  EXPECT_EQ(named("Gate").size(), built.checkpoints->childCount() - 2);
}

TEST_F(TrackScene, ZonesAndPickupsCarryTheNamesAndTagsTheCarsLookFor) {
  const BuiltTrack built = buildLevel(parse(kLevel));
  // Neighbouring pieces with one zone share one volume: leaving any volume of
  // a zone's name clears it, even inside the next.
  for (const char* zone : {"LowSpeedCollider", "CameraHighPoint", "AwayNow"}) {
    const auto volumes = named(zone);
    // Pieces 2 and 3 both ask for LowSpeedCollider, so finding two volumes would mean that
    // neighbours are no longer joined.
    ASSERT_EQ(volumes.size(), 1u) << zone;
    const auto* hull = volumes[0]->getComponent<physics::ConvexHullCollider>();
    ASSERT_TRUE(hull && hull->isTrigger()) << zone;
  }
  const auto pickups = engine_.findAllWithTag("NosCollider");
  // The 40 m straight lists places 0.25 and 0.75, that is 10 m and 30 m along it.
  ASSERT_EQ(pickups.size(), 2u);
  for (const engine::SceneObject* pickup : pickups) {
    const auto* volume = pickup->getComponent<physics::BoxCollider>();
    ASSERT_TRUE(volume && volume->isTrigger());
    // Switching the pickup off takes its spinning disc with it.
    const engine::SceneObject* disc = pickup->child(0);
    ASSERT_TRUE(disc);
    EXPECT_TRUE(disc->getComponent<CylinderRotation>());
    EXPECT_TRUE(disc->getComponent<render::MeshRenderer>());
  }
  // Only the kicker asks for a fail volume. Its name has to differ from FailCollider, which the
  // fall zone's tiles carry, because the cars tell the two apart by name.
  ASSERT_EQ(built.failVolumes.size(), 1u);
  EXPECT_EQ(built.failVolumes[0]->name(), "FailVolume") << "not taken for a fall by the cars";
  EXPECT_TRUE(built.failVolumes[0]->getComponent<physics::BoxCollider>()->isTrigger());
}

TEST_F(TrackScene, AZoneOverACurveAndAStraightIsEnteredAndLeftOnce) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  int enters = 0, exits = 0;
  // Counts through pointers to the test's own integers, so the counts can be read without keeping
  // hold of the component. The integers have to outlive the scene's use of it.
  struct Counter : engine::Component {
    Counter(int& in, int& out) : in_(&in), out_(&out) {}
    void onTriggerEnter(engine::Collider& other) override {
      if (other.object().name() == "LowSpeedCollider") ++*in_;
    }
    void onTriggerExit(engine::Collider& other) override {
      if (other.object().name() == "LowSpeedCollider") ++*out_;
    }
    int* in_;
    int* out_;
  };
  engine::SceneObject* car = nullptr;
  build([&](engine::Scene& scene) {
    levels::buildTrack(scene, level, 1);
    car = &scene.createObject("Car");
    // Kinematic, so the road cannot push it off its line and gravity does not act; it goes exactly
    // where the loop puts it and still sets off triggers.
    car->addComponent<physics::Rigidbody>().setKinematic(true);
    car->addComponent<physics::BoxCollider>().setSize({1.8f, 1.2f, 4.2f});
    car->addComponent<Counter>(enters, exits);
  });
  // Drive the car's box along the centre line, a little over the road, 1 m a step.
  for (float d = 0.f; d < layout.pieces()[3].startDistance + 20.f; d += 1.f) {
    // The zone ends where the ramp (index 3) begins. The loop goes on for 20 m, well beyond the
    // 2.1 m from the car's centre to its tail, so the exit has happened before it is counted.
    const levels::TrackFrame f = layout.frameAtDistance(level, d);
    // At 0.8 m up, a box 1.2 m high clears the road by 0.2 m. It is 4.2 m long and moves 1 m a
    // step, so successive positions overlap and no volume can be jumped.
    car->transform().setPositionAndRotation(f.position + f.up * 0.8f, f.rotation());
    steps(1);
  }
  // A second entry would mean a seam between the curve and the straight, where leaving one volume
  // would clear the zone while the car is still inside the next.
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

TEST_F(TrackScene, ACarDroppedOnTheRoadComesToRestOnIt) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  // A straight's box, a banked curve's hulls, the middle of a ramp, a beam.
  const struct {
    // Counted from zero, while at is the fraction of the way along that piece.
    size_t piece;
    float at;
  } places[] = {{0, 0.5f}, {1, 0.5f}, {3, 0.5f}, {7, 0.5f}};
  for (const auto& place : places) {
    // Every place gets its own engine, so no car from an earlier place is in the way.
    engine::ManualClock clock;
    engine::Engine engine(clock);
    const levels::TrackFrame f = layout.frameAt(level, place.piece, place.at);
    physics::Rigidbody* body = nullptr;
    engine.registerScene(0, "drop", [&](engine::Scene& scene) {
      levels::buildTrack(scene, level, 1);
      engine::SceneObject& car = scene.createObject("Car");
      car.transform().setPositionAndRotation(f.position + glm::vec3(0.f, 2.f, 0.f), f.heading());
      body = &car.addComponent<physics::Rigidbody>();
      body->setMass(1200.f);
      car.addComponent<physics::BoxCollider>().setSize({1.8f, 1.2f, 4.2f});
    });
    engine.loadSceneNow(0);
    // Three seconds. The box's underside starts 1.4 m over the road and lands after about half a
    // second, which leaves the rest for settling.
    for (int i = 0; i < 150; ++i) {
      clock.advance(engine::Time::kFixedStep);
      engine.frame();
    }
    // Nearly no speed also means that the car is not sliding down the 10 degree bank or the ramp's
    // 1 in 10 slope.
    EXPECT_LT(glm::length(body->velocity()), 0.05f) << "piece " << place.piece + 1;
    // Half the box's height over the surface, measured along the road's normal.
    EXPECT_NEAR(glm::dot(body->position() - f.position, f.up), 0.6f, 0.08f) << "piece " << place.piece + 1;
  }
}

TEST_F(TrackScene, TheGridStandsBehindTheStartLineFacingAlongTheTrack) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  const BuiltTrack built = buildLevel(level);
  // The rays cast down from the spawns need this step; the comparisons of positions would do
  // without it.
  steps(1);
  const levels::TrackFrame start = layout.frameAtDistance(level, levels::kSpawnDistance);
  const auto& spawns = built.spawns;
  // The dot with the frame's right vector is the sideways offset: 0 is the centre line, negative
  // is left and positive is right.
  EXPECT_NEAR(glm::dot(spawns[levels::kPlayerSpawn].position - start.position, start.right), 0.f, 1e-3f);
  EXPECT_LT(glm::dot(spawns[levels::kFirstOpponentSpawn].position - start.position, start.right), -3.f) << "left";
  EXPECT_GT(glm::dot(spawns[levels::kSecondOpponentSpawn].position - start.position, start.right), 3.f) << "right";
  for (size_t opponent : {levels::kFirstOpponentSpawn, levels::kSecondOpponentSpawn})
    EXPECT_NEAR(glm::dot(spawns[levels::kPlayerSpawn].position - spawns[opponent].position, start.forward),
                levels::kPlayerLead, 1e-3f)
        << "the player a car's length ahead";
  for (const levels::SpawnFrame& spawn : spawns) {
    EXPECT_LT(distanceAlong(layout, spawn.position), levels::kStartLine);
    EXPECT_GT(glm::dot(spawn.rotation * glm::vec3(0, 0, 1), flatForward(start.forward)), 0.999f);
    // Ties the spawns to the physical road, not just to the layout: a grid place over the edge
    // would find no ground.
    const auto ground = down(spawn.position);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->distance, levels::kSpawnLift, 0.01f) << "over the road";
  }
  // The computer drivers' path runs from the start to the end of the road and stops there.
  ASSERT_GT(built.waypoints.size(), 2u);
  EXPECT_LT(glm::distance(built.waypoints.front().position, start.position), 10.f);
  EXPECT_LT(glm::distance(built.waypoints.back().position, layout.samples().back().frame.position), 1e-3f);
  // The zero limit at the last waypoint is what brings the computer drivers to a stop at the end
  // of the road.
  EXPECT_EQ(built.waypoints.back().speedLimit, 0.f);
  EXPECT_NEAR(built.length, layout.length(), 1e-3f);
}

TEST_F(TrackScene, TheFinishLiesAcrossTheRoadNearItsEnd) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  const BuiltTrack built = buildLevel(level);
  // The line is set back from the end by kRunOff, which leaves road for a car to slow down on.
  EXPECT_NEAR(built.finishDistance, layout.length() - levels::kRunOff, 1e-3f);
  const levels::TrackFrame line = layout.frameAtDistance(level, built.finishDistance);
  const auto points = named("Finishing_Point");
  // The race looks this point up by name under its level, so a second one would make the answer
  // ambiguous.
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], built.finishingPoint);
  EXPECT_LT(glm::distance(built.finishingPoint->transform().position(), line.position), 1e-3f);
  const auto* trigger = built.finish->getComponent<physics::BoxCollider>();
  ASSERT_TRUE(trigger && trigger->isTrigger());
  // As wide as the last piece, so a car on the road cannot pass beside the finish, and as thick as
  // a checkpoint, so a fast one cannot pass through it between steps.
  EXPECT_GE(trigger->size().x, level.pieces.back().width);
  EXPECT_GE(trigger->size().z, 3.f);
  EXPECT_LT(glm::distance(built.finish->transform().position(), line.position), 1e-3f);
  EXPECT_EQ(named("FinishArch").size(), 1u);
}

TEST_F(TrackScene, ALevelShorterThanTheRunUpStillGetsAStartAndAFinish) {
  // A 4 m straight and a 20 degree curve of radius 10, about 3.5 m long, make some 7.5 m in all,
  // too little for the usual distances before the start and after the finish.
  const LevelSpec level = parse(R"({"name": "Stub", "pieces": [{"type": "straight", "length": 4},
      {"type": "curve", "angle": 20, "radius": 10}]})");
  const BuiltTrack built = buildLevel(level);
  steps(1);
  EXPECT_LE(built.finishDistance, built.length);
  // Two children are the spawn marker and one real checkpoint.
  EXPECT_GE(built.checkpoints->childCount(), 2u);
  for (const levels::SpawnFrame& spawn : built.spawns) EXPECT_TRUE(down(spawn.position)) << "over the road";
}

TEST_F(TrackScene, PropsMoveAsTheyShould) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  // Piece index 8 is the straight with the props, and 0.5 is where its hammer hangs.
  const levels::TrackFrame under = layout.frameAt(level, 8, 0.5f);
  const float half = level.pieces[8].width * 0.5f;
  physics::Rigidbody* struck = nullptr;
  physics::Rigidbody* spared = nullptr;
  build([&](engine::Scene& scene) {
    levels::buildTrack(scene, level, 1);
    // One car under the hammer's pivot at the road's edge, one on the centre line beside it.
    auto addCar = [&](const char* name, float across) {
      engine::SceneObject& car = scene.createObject(name);
      car.transform().setPositionAndRotation(under.position + under.right * across + under.up * 0.6f,
                                             under.heading());
      auto& body = car.addComponent<physics::Rigidbody>();
      body.setMass(1200.f);
      car.addComponent<physics::BoxCollider>().setSize({1.8f, 1.2f, 4.2f});
      return &body;
    };
    // The car is 1.8 m wide, so with its centre 1.2 m in from the edge it stands wholly on the
    // road with 0.3 m to spare.
    struck = addCar("Struck", half - 1.2f);
    spared = addCar("Spared", 0.f);
  });
  // No frame has run since the build, so these are the places the cars were put in, before the
  // hammer has moved.
  const glm::vec3 struckAt = struck->position();
  const glm::vec3 sparedAt = spared->position();

  engine::SceneObject& hammer = *named("Hammer").at(0);
  EXPECT_TRUE(hammer.getComponent<HammerHurdle>());
  ASSERT_TRUE(hammer.getComponent<physics::Rigidbody>());
  // A kinematic hammer follows its own swing and shoves cars aside without being slowed or knocked
  // away by them.
  EXPECT_TRUE(hammer.getComponent<physics::Rigidbody>()->isKinematic());
  const engine::SceneObject& cylinder = *named("Cylinder").at(0);
  EXPECT_FALSE(cylinder.getComponent<physics::ConvexHullCollider>()->isTrigger()) << "solid: it stands on the road";
  // It is the child that turns; the parent, which carries the solid collider, is not looked at for
  // the spin.
  const glm::quat cylinderStart = cylinder.child(0)->transform().rotation();
  engine::SceneObject& sign = *named("Sign").at(0);
  const auto* sweep = sign.getComponent<TextureChanging>();
  // The sweep writes into this material, so it must not be one shared with the road or the
  // structure, or their colours would change along with the sign.
  ASSERT_TRUE(sweep && sweep->MatOfObj);
  for (const auto& other : {levels::TrackLook::standard().road, levels::TrackLook::standard().structure})
    EXPECT_NE(sweep->MatOfObj.get(), other.get()) << "each sign sweeps a material of its own";

  // Long enough for the hammer to come down on the car at the edge and for the cylinder's turn to
  // be measured.
  steps(100);
  EXPECT_GT(glm::distance(struck->position(), struckAt), 1.f) << "the hammer pushes a car at the road's edge";
  EXPECT_LT(glm::distance(spared->position(), sparedAt), 0.05f) << "and clears one on the centre line";
  // The inverse of the first rotation times the present one is the turn made in between. Its angle
  // is taken whatever the axis, so this checks the speed of 30 from the level text, not the
  // direction.
  const float turned = glm::degrees(glm::angle(glm::inverse(cylinderStart) * cylinder.child(0)->transform().rotation()));
  EXPECT_NEAR(turned, 30.f * 2.f, 1.f) << "30 degrees a second, for two seconds";
  EXPECT_EQ(sweep->MatOfObj->color(), glm::vec4(sweep->R, sweep->G, sweep->B, sweep->T)) << "the sweep drives it";
  EXPECT_NE(sweep->MatOfObj->color(), levels::TrackLook::standard().signColor);
}

TEST_F(TrackScene, ASectionBuiltSwitchedOffJoinsTheWorldWhenSwitchedOn) {
  const LevelSpec level = parse(kLevel);
  const TrackLayout layout = TrackLayout::build(level);
  const BuiltTrack built = buildLevel(level, false);
  // Thirty metres along is the middle of the first straight, so the ray has plain road 2 m under
  // it once the level is on.
  const glm::vec3 above = layout.frameAtDistance(level, 30.f).position + glm::vec3(0.f, 2.f, 0.f);
  steps(1);
  EXPECT_FALSE(built.root->activeSelf());
  EXPECT_FALSE(down(above)) << "nothing of it in the world";
  // find passes over switched-off objects, so the race would not find this finish while another
  // section is in use.
  EXPECT_FALSE(engine_.find(levels::kFinishingPointName));
  built.root->setActive(true);
  // Switching the root on does not put its colliders into the physics world until a step has run.
  steps(1);
  EXPECT_TRUE(down(above));
  EXPECT_TRUE(engine_.find(levels::kFinishingPointName));
}

TEST_F(TrackScene, FiveHundredPiecesDrawInAFewBatches) {
  std::string pieces;
  // Short pieces: the test is about many pieces, not many metres.
  const char* cycle[] = {
      R"({"type": "straight", "length": 15})",
      R"({"type": "curve", "angle": 20, "radius": 40, "bank": 8})",
      R"({"type": "ramp", "length": 12, "rise": 1})",
      R"({"type": "kicker", "length": 8, "rise": 2})",
      R"({"type": "gap", "length": 10, "rise": -2})",
      R"({"type": "straight", "length": 20})",
      R"({"type": "curve", "angle": -20, "radius": 40})",
      R"({"type": "beam", "length": 15, "checkpoint": true})",
      R"({"type": "ramp", "length": 12, "rise": -1})",
      R"({"type": "straight", "length": 30, "nitro": [0.5], "props": [{"type": "hammer", "side": 1},
          {"type": "cylinder", "side": -0.8}, {"type": "sign"}]})",
  };
  // Props are few and far between, as on a real level: every fiftieth piece has some.
  for (int i = 0; i < 500; ++i) {
    // Pieces run through the first nine kinds, and i = 9, 59, up to 459 take the one with props,
    // ten in all. The last needs its exception: 499 % 9 is 4, the gap, and a track that ends with
    // a gap is refused.
    const int kind = i == 499 ? 0 : i % 50 == 9 ? 9 : i % 9;  // a track ends on road
    pieces += std::string(i ? ", " : "") + cycle[kind];
  }
  const LevelSpec level = parse(R"({"name": "Long", "pieces": [)" + pieces + "]}");
  ASSERT_EQ(level.pieces.size(), 500u);
  buildLevel(level);
  steps(1);
  // Batches are formed while gathering, so the items can be counted without drawing anything.
  render::SceneGatherer gatherer;
  render::FrameContent frame;
  gatherer.gather(engine_, frame);
  // The road, kerbs, structure and gantries batch by material and cell of the
  // ground (some 80 cells on these 7 km); pickups, cylinders, hammers and
  // signs (a material each) draw one by one: fewer items than renderers, and
  // only the cells in view are drawn in a race (the render benchmark counts those).
  size_t renderers = 0;
  for (const auto& object : engine_.scene().objects())
    if (object->getComponent<render::MeshRenderer>()) ++renderers;
  EXPECT_LT(frame.items.size(), renderers) << renderers << " renderers";
}

// The levels grow longer along the list, but for the marathon, level 9,
// which is the longest of all.
TEST(ShippedLevels, LoadAndBuildEachLongerThanTheOneBeforeTheMarathonLongest) {
  constexpr int kMarathon = 9;
  float previous = 0.f, marathon = 0.f, longestOther = 0.f;
  for (int number = 1; number <= scenes_test::shippedLevels().count(); ++number) {
    // A new engine for each level, so nothing of the level before is in the scene being built.
    engine::ManualClock clock;
    engine::Engine engine(clock);
    std::optional<BuiltTrack> built;
    std::string error;
    engine.registerScene(0, "levels", [&](engine::Scene& scene) {
      built = levels::buildTrackFile(scene, scenes_test::shippedLevels().file(number), levels::TrackLook::standard(),
                                     number, true, error);
    });
    engine.loadSceneNow(0);
    // The error names the file and the piece, so a faulty level says what is wrong with it.
    // Stopping here also keeps the empty optional from being read below.
    ASSERT_TRUE(built) << error;
    // The race tests reach into a level by paths such as "Level1/FallZone", so the root has to
    // carry the level's number.
    EXPECT_EQ(built->root->name(), "Level" + std::to_string(number));
    // The marathon is kept out of the chain, so previous still holds level 8 when level 10 is
    // compared.
    if (number == kMarathon) {
      marathon = built->length;
      continue;
    }
    EXPECT_GT(built->length, previous) << "level " << number;
    previous = built->length;
    longestOther = std::max(longestOther, built->length);
  }
  // With fewer than nine levels marathon is still 0 and the comparison would fail for no reason.
  if (scenes_test::shippedLevels().count() >= kMarathon) {
    EXPECT_GT(marathon, longestOther);
  }
}

}  // namespace
