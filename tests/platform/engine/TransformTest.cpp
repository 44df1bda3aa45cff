/*
 * Checks the transform maths and the tree of parents and children: local against world values,
 * turns, Euler angles, reparenting and child order. The expected numbers fix the conventions: +Y
 * is up, an unturned object looks along +Z with +X to its right, and a positive yaw turns it to
 * the right. The fixture's parent is moved, turned and scaled at once, so that a factor left out
 * or applied in the wrong order shows. Comparisons go through helpers that allow for rounding and
 * print both vectors on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

using engine::Space;

std::string text(const glm::vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  // Every component has to be within the tolerance by itself. A NaN compares false and so fails.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text(actual) << " is not " << text(expected);
}

// Angles as reported: each in [0, 360) and the same turn as expected.
::testing::AssertionResult sameAngles(const glm::vec3& reported, const glm::vec3& expected) {
  for (int i = 0; i < 3; ++i) {
    // Angles wrap, so 359.9995 against an expected 0 counts as 0.0005 apart. The range is tested
    // separately: -30 is refused even where 330 is expected and the turn is the same.
    const float difference = std::fmod(std::abs(reported[i] - expected[i]), 360.f);
    if (reported[i] < 0.f || reported[i] >= 360.f || std::min(difference, 360.f - difference) > 1e-3f)
      return ::testing::AssertionFailure() << text(reported) << " is not " << text(expected);
  }
  return ::testing::AssertionSuccess();
}

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineTest {
 protected:
  engine::SceneObject& parent = makeObject("Parent");
  engine::SceneObject& child = makeObject("Child", &parent);

  TransformTest() {
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(yaw(90));
    parent.transform().setLocalScale(glm::vec3(2));
  }
};

TEST_F(TransformTest, PositionRotationAndScaleComposeThroughParents) {
  engine::Transform& t = child.transform();
  t.setLocalPosition({1, 0, 0});
  t.setLocalRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)));
  t.setLocalScale(glm::vec3(3));

  // The parent's turn takes local +X to world -Z, and its scale doubles the offset.
  EXPECT_TRUE(near(t.position(), {10, 0, -2}));
  // The child's pitch of 30 degrees tips its forward to (0, -0.5, 0.87) in the parent's space, and
  // the parent's yaw of 90 then takes +Z to +X.
  EXPECT_TRUE(near(t.forward(), {std::sqrt(3.f) / 2, -0.5f, 0}));
  EXPECT_TRUE(near(t.lossyScale(), glm::vec3(6)));
  // A point taken to world space and back has to return unchanged, which covers offset, turn and
  // scale together.
  EXPECT_TRUE(near(t.inverseTransformPoint(t.transformPoint({1, 2, 3})), {1, 2, 3}));

  t.setPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0). The yaw leaves Y alone, and the parent's scale
  // of 2 halves it to 2.5.
  EXPECT_TRUE(near(t.localPosition(), {0, 2.5f, 0}));
  t.setRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(near(t.forward(), {0, 0, 1}));
  // To face straight ahead in the world the child has to undo the parent's yaw of 90, and -90 is
  // reported as 270.
  EXPECT_TRUE(sameAngles(t.localEulerAngles(), {0, 270, 0}));
}

TEST_F(TransformTest, TurnsAreAboutTheObjectsOwnAxesUnlessTheWorldIsAskedFor) {
  struct TurnCase {
    const char* what;
    float startYaw;
    glm::vec3 turn;
    Space space;
    glm::vec3 expectedForward;
    glm::vec3 expectedRight;
  };
  const float c30 = std::sqrt(3.f) / 2;
  // The last two rows differ only in the space. After a yaw of 90, forward lies along world X, so
  // a turn about world X leaves it alone and tips the right side up; about its own X the nose
  // drops instead.
  const std::vector<TurnCase> cases = {
      {"+X lowers the nose", 0, {30, 0, 0}, Space::Self, {0, -0.5f, c30}, {1, 0, 0}},
      {"+Y turns right", 0, {0, 90, 0}, Space::Self, {1, 0, 0}, {0, 0, -1}},
      {"+Z raises the right side", 0, {0, 0, 90}, Space::Self, {0, 0, 1}, {0, 1, 0}},
      {"own X after a right turn", 90, {30, 0, 0}, Space::Self, {c30, -0.5f, 0}, {0, 0, -1}},
      {"world X after a right turn", 90, {30, 0, 0}, Space::World, {1, 0, 0}, {0, 0.5f, -c30}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Transform& t = makeObject("Car").transform();
    t.setRotation(yaw(c.startYaw));
    t.rotate(c.turn, c.space);
    EXPECT_TRUE(near(t.forward(), c.expectedForward));
    EXPECT_TRUE(near(t.right(), c.expectedRight));
  }

  engine::Transform& byAxis = makeObject("Car").transform();
  // This overload takes an axis and an angle in degrees.
  byAxis.rotate(glm::vec3(0, 1, 0), 90.f);
  EXPECT_TRUE(near(byAxis.forward(), {1, 0, 0}));
}

TEST_F(TransformTest, EulerAnglesAreReportedFrom0To360) {
  struct EulerCase {
    glm::vec3 set;
    glm::vec3 reported;
  };
  const std::vector<EulerCase> cases = {
      {{0, 0, 0}, {0, 0, 0}},        {{30, 45, 60}, {30, 45, 60}},
      {{-10, 0, 0}, {350, 0, 0}},    {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -30}, {0, 0, 330}},    {{-30, -45, -60}, {330, 315, 300}},
      {{0, 450, 0}, {0, 90, 0}},     {{0, 180, 0}, {0, 180, 0}},
      {{120, 0, 0}, {60, 180, 180}},  // the same turn, pitch folded into -90..90
      {{90, 0, 0}, {90, 0, 0}},       // straight down
      {{-90, 30, 0}, {270, 30, 0}},   // straight up
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(text(c.set));
    engine::Transform& t = makeObject("Camera").transform();
    t.setEulerAngles(c.set);
    EXPECT_TRUE(sameAngles(t.eulerAngles(), c.reported));
    // The object has no parent, so its local and world angles agree.
    EXPECT_TRUE(sameAngles(t.localEulerAngles(), c.reported));
    // Angles are not unique, least of all straight up or down, where yaw and roll turn about the
    // same line. Turning a vector with three different components shows that the reported angles
    // still describe the same rotation.
    EXPECT_TRUE(
        near(engine::Transform::fromEuler(t.eulerAngles()) * glm::vec3(1, 2, 3), t.rotation() * glm::vec3(1, 2, 3)));
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldTransformUnlessToldNotTo) {
  auto& loose = makeObject("Loose");
  loose.transform().setPosition({1, 2, 3});
  loose.transform().setRotation(yaw(45));

  // To stay put under the parent, the local values have to change: the scale becomes 0.5 to cancel
  // the parent's 2, and the yaw 45 - 90 = -45.
  loose.setParent(&parent);
  EXPECT_EQ(loose.parent(), &parent);
  EXPECT_TRUE(near(loose.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(sameAngles(loose.transform().eulerAngles(), {0, 45, 0}));
  EXPECT_TRUE(near(loose.transform().lossyScale(), glm::vec3(1)));

  loose.setParent(nullptr);
  EXPECT_TRUE(near(loose.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(near(loose.transform().lossyScale(), glm::vec3(1)));

  // With false the local numbers stay and the object jumps: (1, 2, 3) doubled and turned is (6, 4,
  // -2), so it ends up at (16, 4, -2).
  loose.setParent(&parent, false);
  EXPECT_TRUE(near(loose.transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(near(loose.transform().position(), parent.transform().transformPoint({1, 2, 3})));
}

TEST_F(TransformTest, AParentCannotBecomeAChildOfItsOwnDescendant) {
  auto& grandchild = makeObject("Grandchild", &child);
  // The call is refused and changes nothing. Accepting it would close a loop, and a walk up the
  // parents would not end.
  parent.setParent(&grandchild);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(grandchild.path(), "Parent/Child/Grandchild");
}

TEST_F(TransformTest, ChildrenAreReachedByIndexInTheOrderTheyJoined) {
  auto& second = makeObject("Second", &parent);
  auto& third = makeObject("Third", &parent);
  EXPECT_EQ(parent.childCount(), 3u);
  EXPECT_EQ(parent.child(1), &second);
  // An index past the last child gives null.
  EXPECT_EQ(parent.child(3), nullptr);

  // Leaving closes the gap and rejoining goes to the end: Child, Second, Third becomes Second,
  // Third, Child.
  child.setParent(nullptr);
  EXPECT_EQ(parent.child(0), &second);
  child.setParent(&parent);
  EXPECT_EQ(parent.child(2), &child);

  third.setName("Wheel");
  // The lookup and the path both follow the current name, not the one the object was made with.
  EXPECT_EQ(parent.findChild("Wheel"), &third);
  EXPECT_EQ(third.path(), "Parent/Wheel");
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTargetWithUpKeptUp) {
  engine::Transform& camera = makeObject("Camera").transform();
  camera.setPosition({0, 0, 0});
  // The target is equally far along +X and +Z, hence a yaw of 45 and no pitch.
  camera.lookAt({10, 0, 10});
  EXPECT_TRUE(near(camera.forward(), glm::normalize(glm::vec3(1, 0, 1))));
  EXPECT_TRUE(near(camera.up(), {0, 1, 0}));
  EXPECT_TRUE(sameAngles(camera.eulerAngles(), {0, 45, 0}));
}

}  // namespace
}  // namespace engine_test
