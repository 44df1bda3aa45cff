/*
 * Checks the builder's shapes and the rules a mesh keeps about its own arrays, all from CPU-side
 * data with no window or renderer. The shape tests pass their meshes through shared helpers, which
 * compare triangle winding with the vertex normals and the bounds with the size asked for. The
 * later tests build meshes directly, first from bad indices, then from a maker function that is
 * called on demand, and follow the arrays through holding and release.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <set>
#include <string>

#include <glm/gtc/constants.hpp>

namespace {

using render::Mesh;
using render::MeshBuilder;

// Every triangle must face the way its vertex normals point: seen from that
// side its corners run counter-clockwise on screen, which in the left-handed
// world means the right-handed cross product points away from the normal.
void expectFacesOutward(const Mesh& mesh, const std::string& name) {
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  // Leaves this helper before the loop could read past the end; the calling test still runs on.
  ASSERT_EQ(idx.size() % 3, 0u) << name;
  int wrong = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const glm::vec3 cross = glm::cross(b - a, c - a);
    // A triangle squashed to a line or a point has no facing, so it is skipped.
    if (glm::length(cross) < 1e-9f) continue;
    const glm::vec3 normal = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
    // Only the sign matters, so the summed normal needs no scaling. For a top face with normal +Y,
    // edges +Z then +X give a cross product of +Y and count as wrong; +X then +Z give -Y and pass.
    // Normals that cancel out give zero and count as wrong too.
    if (glm::dot(cross, normal) >= 0.f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name << ": triangles facing inwards";
}

void expectBounds(const Mesh& mesh, glm::vec3 min, glm::vec3 max, const std::string& name) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.bounds().min[axis], min[axis], 1e-4f) << name << " axis " << axis;
    EXPECT_NEAR(mesh.bounds().max[axis], max[axis], 1e-4f) << name << " axis " << axis;
  }
}

TEST(MeshBuilderTest, ShapesFaceOutwardAndFillTheirSize) {
  struct Case {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    glm::vec3 min, max;
    size_t submeshes;
  };
  // Centred shapes reach half their size each way. The hammer's lowest point is its length of 4
  // plus the head's 0.6, hence -4.6.
  const Case cases[] = {
      {"box", MeshBuilder::box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}, 1},
      {"wedge", MeshBuilder::wedge({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}, 1},
      {"cylinder", MeshBuilder::cylinder(0.5f, 3.f, 32), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, 1},
      // Hangs below its pivot; the head lies across X.
      {"hammer", MeshBuilder::hammer(4.f, 2.f, 0.6f), {-1.f, -4.6f, -0.6f}, {1.f, 0.f, 0.6f}, 2},
  };
  for (const Case& c : cases) {
    expectFacesOutward(*c.mesh, c.name);
    expectBounds(*c.mesh, c.min, c.max, c.name);
    EXPECT_EQ(c.mesh->submeshes().size(), c.submeshes) << c.name;
  }
}

TEST(MeshBuilderTest, WedgeRisesTowardsItsBack) {
  const auto wedge = MeshBuilder::wedge({2, 1, 4});
  // The wedge is 1 high and 4 deep about its centre, so a vertex at or above mid-height must lie
  // at z = 2.
  for (const auto& v : wedge->vertices())
    EXPECT_TRUE(v.position.y < 0.f || v.position.z == 2.f) << "the high edge is at the back (+Z)";
}

TEST(MeshBuilderTest, CarHasABodyAndFourWheelsUnderItsCorners) {
  const render::CarMeshes car = MeshBuilder::car();
  expectFacesOutward(*car.body, "car body");
  expectFacesOutward(*car.wheel, "wheel");
  EXPECT_EQ(car.body->submeshes().size(), 3u) << "paint, the parts by vertex colour, the lamps";
  const glm::vec3 half = car.chassisHalfExtents;
  // front left, front right, rear left, rear right
  const glm::vec2 signs[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  // The second part of each sign pair is compared with Z, not Y.
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 w = car.wheelCentres[i];
    EXPECT_EQ(w.x > 0.f ? 1.f : -1.f, signs[i].x) << "wheel " << i;
    EXPECT_EQ(w.z > 0.f ? 1.f : -1.f, signs[i].y) << "wheel " << i;
    EXPECT_LT(std::abs(w.z), half.z) << "wheel " << i << " lies inside the body's length";
    EXPECT_LE(w.y, -half.y + 1e-4f) << "wheel " << i << " hangs at the body's floor";
  }
  // The wheel's axle runs along X: it is as wide as the tyre there and round in Y and Z.
  const render::Aabb& wheel = car.wheel->bounds();
  EXPECT_NEAR(wheel.max.y - wheel.min.y, wheel.max.z - wheel.min.z, 0.02f);
  EXPECT_LT(wheel.max.x - wheel.min.x, wheel.max.y - wheel.min.y);
}

TEST(MeshBuilderTest, MeshRefusesIndicesPastItsVertices) {
  std::vector<render::Vertex> three(3);
  EXPECT_THROW(Mesh(three, {0, 1, 3}, {}), std::invalid_argument);
  // The submesh asks for six indices where the list has three.
  EXPECT_THROW(Mesh(three, {0, 1, 2}, {{0, 6}}), std::invalid_argument);
  EXPECT_NO_THROW(Mesh(three, {0, 1, 2}, {}));
}

// A derived mesh holds its arrays only from holdArrays to releaseArrays, and
// a maker that breaks the promised counts is caught before the GPU reads it.
TEST(MeshBuilderTest, ADerivedMeshHoldsItsArraysOnlyForAnUpload) {
  const std::shared_ptr<const Mesh> box = MeshBuilder::box({1, 1, 1});
  int made = 0;
  // The maker counts its own calls, which shows when the mesh really runs it.
  const Mesh derived(box->bounds(), box->indexCount(), [&] {
    ++made;
    return render::MeshArrays{box->vertices(), box->indices()};
  });
  EXPECT_EQ(made, 0) << "nothing is made before it is wanted";
  EXPECT_TRUE(derived.indices().empty());
  EXPECT_EQ(derived.triangleCount(), box->triangleCount());
  ASSERT_EQ(derived.submeshes().size(), 1u);
  EXPECT_EQ(derived.submeshes()[0].indexCount, box->indexCount());
  // The second round shows that released arrays can be made again.
  for (int upload = 1; upload <= 2; ++upload) {
    derived.holdArrays();
    derived.holdArrays();
    EXPECT_EQ(made, upload) << "held arrays are not made again";
    EXPECT_EQ(derived.indices(), box->indices());
    EXPECT_EQ(derived.vertices().size(), box->vertices().size());
    // Holds are not counted: one release ends both.
    derived.releaseArrays();
    // Capacity is checked because a vector that is merely cleared keeps its memory.
    EXPECT_EQ(derived.vertices().capacity() + derived.indices().capacity(), 0u) << "their memory is given back";
  }

  // Construction accepts the wrong count; the mismatch shows only once the arrays are made.
  const Mesh tooFew(box->bounds(), box->indexCount() + 3, [&] { return render::MeshArrays{box->vertices(), box->indices()}; });
  EXPECT_THROW(tooFew.holdArrays(), std::logic_error);
  // Here the count of 3 is right, but index 2 needs a third vertex.
  const Mesh pastTheEnd(box->bounds(), 3, [] { return render::MeshArrays{std::vector<render::Vertex>(2), {0, 1, 2}}; });
  EXPECT_THROW(pastTheEnd.holdArrays(), std::logic_error);

  const Mesh kept(box->vertices(), box->indices(), {});
  kept.releaseArrays();
  EXPECT_EQ(kept.indices(), box->indices()) << "a mesh of its own arrays keeps them";
}

}  // namespace
