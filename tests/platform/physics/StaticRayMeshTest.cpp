#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/physics/StaticRayMesh.h"

namespace {

using physics::StaticRayMesh;

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }

// A stretch of road as the track builder makes one: slabs laid end to end
// (their faces meet, so rays land on shared edges), bent hulls, rails beside
// them, and pillars under them, each piece its own owner.
struct Road {
  Road() {
    mesh.clear();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> tilt(-0.15f, 0.15f);
    btVector3 at(-400.f, 40.f, -300.f);
    int owner = 0;
    for (int piece = 0; piece < 120; ++piece) {
      const btQuaternion turn(btVector3(0, 1, 0), 0.3f * std::sin(piece * 0.4f));
      const btTransform pose(turn * btQuaternion(btVector3(1, 0, 0), tilt(random)), at);
      const bool bent = piece % 3 == 1;
      if (bent) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (float z : {-10.f, 0.f, 10.f})
          for (float x : {-5.f, 5.f})
            for (float y : {0.f, -0.6f}) hull->addPoint(btVector3(x + 0.02f * z * z, y + 0.01f * z, z), false);
        hull->recalcLocalAabb();
        add(std::move(hull), pose, owner++);
      } else {
        add(std::make_unique<btBoxShape>(btVector3(5.f, 0.3f, 10.f)), pose, owner++);
      }
      for (float side : {-1.f, 1.f})
        add(std::make_unique<btBoxShape>(btVector3(0.15f, 0.6f, 10.3f)), pose * btTransform(btQuaternion::getIdentity(), btVector3(side * 5.15f, 0.3f, 0.f)),
            owner++);
      if (piece % 4 == 0)
        add(std::make_unique<btBoxShape>(btVector3(0.5f, 15.f, 0.5f)),
            pose * btTransform(btQuaternion::getIdentity(), btVector3(0.f, -15.6f, 0.f)), owner++);
      tops.push_back(pose);
      at += quatRotate(turn, btVector3(0.f, 0.f, 20.f)) + btVector3(0.f, tilt(random), 0.f);
    }
    mesh.build();
  }
  void add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, int owner) {
    owners.push_back(std::make_unique<int>(owner));
    mesh.add(*shape, pose, reinterpret_cast<physics::ColliderRecord*>(owners.back().get()));
    shapes.push_back(std::move(shape));
  }

  StaticRayMesh mesh;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<int>> owners;  // stand-ins: the mesh only hands them back
  std::vector<btTransform> tops;             // each piece's pose
};

TEST(StaticRayMesh, TheCellsFindWhatBulletsWalkOfTheTreeFinds) {
  const Road road;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-6.f, 6.f), along(-11.f, 11.f), unit(-1.f, 1.f);
  int hits = 0;
  for (int trial = 0; trial < 60000; ++trial) {
    const btTransform& piece = road.tops[random() % road.tops.size()];
    // Mostly wheel rays, a metre straight down onto the road; some land on
    // the seams between slabs, some are long, slanting or no ray at all.
    btVector3 from = piece(btVector3(across(random), 1.f, along(random)));
    if (trial % 4 == 0) from = piece(btVector3(std::round(across(random)), 1.f, 10.f));
    btVector3 to = from - btVector3(0.f, 1.4f, 0.f);
    if (trial % 5 == 0) to = from + btVector3(unit(random), unit(random), unit(random)) * 30.f;
    if (trial % 11 == 0) to = from - btVector3(0.f, 12.f, 0.f);
    if (trial % 97 == 0) to = from;
    if (trial % 13 == 0) from += btVector3(0.f, 0.f, 3000.f), to += btVector3(0.f, 0.f, 3000.f);
    const float closest = trial % 7 == 0 ? 0.5f : 1.f;
    const auto cells = road.mesh.cast(from, to, closest);
    const auto walk = road.mesh.castThroughTree(from, to, closest);
    ASSERT_EQ(cells.has_value(), walk.has_value()) << "trial " << trial;
    if (!walk) continue;
    ++hits;
    ASSERT_EQ(cells->fraction, walk->fraction) << "trial " << trial;
    ASSERT_TRUE(sameBits(cells->normal, walk->normal)) << "trial " << trial;
    ASSERT_EQ(cells->owner, walk->owner) << "trial " << trial;
  }
  EXPECT_GT(hits, 30000) << "most rays should meet the road";
}

// A surface whose faces include ones with no area (a sliver squashed to a
// line, a corner repeated), above a sound face: rays straight through the
// slivers pass them, in the cells as in Bullet's walk, and land below.
TEST(StaticRayMesh, FacesWithNoAreaAreNeverHit) {
  btTriangleMesh triangles;
  triangles.addTriangle(btVector3(-2, 1, 0), btVector3(0, 1, 0), btVector3(2, 1, 0));
  triangles.addTriangle(btVector3(0, 1, -2), btVector3(0, 1, 2), btVector3(0, 1, 2));
  triangles.addTriangle(btVector3(-5, 0, -5), btVector3(-5, 0, 5), btVector3(5, 0, 5));
  btBvhTriangleMeshShape surface(&triangles, true);
  StaticRayMesh mesh;
  mesh.clear();
  int owner = 0;
  mesh.add(surface, btTransform::getIdentity(), reinterpret_cast<physics::ColliderRecord*>(&owner));
  mesh.build();
  for (const btVector3& through : {btVector3(-1, 0, 0), btVector3(0, 0, 1), btVector3(0, 0, 2), btVector3(-1, 0, 1)}) {
    const btVector3 from = through + btVector3(0, 2, 0), to = through - btVector3(0, 1, 0);
    const auto cells = mesh.cast(from, to);
    const auto walk = mesh.castThroughTree(from, to);
    ASSERT_TRUE(cells && walk);
    EXPECT_EQ(cells->fraction, walk->fraction);
    EXPECT_FLOAT_EQ(cells->fraction, 2.f / 3.f) << "the sound face, a metre under the slivers";
    EXPECT_TRUE(sameBits(cells->normal, walk->normal));
  }
}

TEST(StaticRayMesh, AnEmptyMeshMeetsNothing) {
  StaticRayMesh mesh;
  mesh.clear();
  mesh.build();
  EXPECT_FALSE(mesh.cast(btVector3(0, 1, 0), btVector3(0, -1, 0)));
}

}  // namespace
