// A car's box against a trigger's faces: surely in (a point of its core
// inside), surely out (wholly beyond a face) or left to Bullet's narrow phase.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "platform/physics/VolumeFaces.h"

namespace {

using physics::VolumeFaces;

constexpr btScalar kRounding = 0.01f;

enum class Verdict { In, Out, Unsure };

Verdict judge(const VolumeFaces& faces, const btBoxShape& car, const btTransform& pose) {
  if (faces.holdsPartOf(car, pose, kRounding)) return Verdict::In;
  if (faces.clear(car, pose, kRounding)) return Verdict::Out;
  return Verdict::Unsure;
}

// A volume 10 m on a side round the origin, as a hull and as a box.
btConvexHullShape cubeHull() {
  btConvexHullShape hull;
  for (int corner = 0; corner < 8; ++corner)
    hull.addPoint(btVector3(corner & 1 ? 5.f : -5.f, corner & 2 ? 5.f : -5.f, corner & 4 ? 5.f : -5.f), false);
  hull.recalcLocalAabb();
  return hull;
}

struct Case {
  const char* what;
  btVector3 at;
  btScalar yawDegrees;
  Verdict expected;
};

class VolumeFacesTest : public ::testing::TestWithParam<Case> {};

TEST_P(VolumeFacesTest, HullAndBoxJudgeTheCarAlike) {
  const Case& c = GetParam();
  const btBoxShape car(btVector3(1.f, 0.5f, 2.f));
  const btTransform pose(btQuaternion(btVector3(0, 1, 0), c.yawDegrees * SIMD_PI / 180.f), c.at);
  const btConvexHullShape hull = cubeHull();
  const btBoxShape box(btVector3(5.f, 5.f, 5.f));
  EXPECT_EQ(judge(VolumeFaces(hull), car, pose), c.expected) << c.what << " (hull)";
  EXPECT_EQ(judge(VolumeFaces(box), car, pose), c.expected) << c.what << " (box)";
}

INSTANTIATE_TEST_SUITE_P(
    Poses, VolumeFacesTest,
    ::testing::Values(Case{"deep inside", btVector3(0, 0, 0), 30.f, Verdict::In},
                      Case{"centre outside, a corner of its core in", btVector3(0, 0, 6.5f), 0.f, Verdict::In},
                      Case{"turned, wholly past a face", btVector3(8.5f, 0, 0), 45.f, Verdict::Out},
                      Case{"past a face by less than the rounding", btVector3(0, 0, 7.005f), 0.f, Verdict::Unsure},
                      Case{"grazing a face with its outer skin only", btVector3(0, 5.48f, 0), 0.f, Verdict::Unsure},
                      Case{"beyond an edge, apart along no face", btVector3(6.9f, 0, 6.9f), 45.f,
                               Verdict::Unsure}));

}  // namespace
