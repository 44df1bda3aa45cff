#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

long countEnding(const Lines& lines, const std::string& tail) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  });
}

class TriggerReportTest : public PhysicsScene {
 protected:
  Lines log_;
};

TEST_F(TriggerReportTest, OneBodyEntersStaysEveryStepAndExitsOnBothSides) {
  build([&](engine::Scene& s) {
    triggerBox(s, "Gate", {0, 0, 0}, {2, 2, 2}).addComponent<TriggerLog>(log_);
    // Static pieces overlapping a volume are never reported.
    box(s, "Floor", {0, -1, 0}, {10, 0.5f, 10});
    // Half a metre per step: the car (x ± 0.5) overlaps the gate (x ± 1) from step 4 to 9.
    engine::SceneObject& car = box(s, "Car", {-3.25f, 0, 0}, {1, 1, 1});
    body(car, true);
    car.addComponent<Mover>(glm::vec3(25, 0, 0));
    car.addComponent<TriggerLog>(log_);
  });
  steps(12);

  Lines expected{"4 Gate enter Car", "4 Car enter Gate"};
  for (int step = 5; step <= 9; ++step) {
    expected.push_back(std::to_string(step) + " Gate stay Car");
    expected.push_back(std::to_string(step) + " Car stay Gate");
  }
  expected.insert(expected.end(), {"10 Gate exit Car", "10 Car exit Gate"});
  EXPECT_EQ(log_, expected);
}

// A zone is a hull of many points; a car deep inside it is counted without
// Bullet's search for how deep, and must be reported just the same. This one
// is a ramp: its bounds reach far over the slope, where the car is still out.
TEST_F(TriggerReportTest, ABodyThroughAHullOfManyPointsStaysEveryStepUntilItLeaves) {
  build([&](engine::Scene& s) {
    engine::SceneObject& zone = s.createObject("Zone");
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 20; ++i) {
      const float x = -5.f + 0.5f * static_cast<float>(i);
      for (float y : {-2.f, -2.f + 0.8f * (x + 5.f)})
        for (float z : {-2.f, 2.f}) points.push_back({x, y, z});
    }
    auto& hull = zone.addComponent<physics::ConvexHullCollider>();
    hull.setPoints(points);
    hull.setTrigger(true);
    zone.addComponent<TriggerLog>(log_);
    // The car (x ± 0.5, y ± 0.5) meets the slope at step 10 and leaves past
    // x = 5 at step 28, deep inside for most of the steps between.
    engine::SceneObject& car = box(s, "Car", {-8.25f, 0, 0}, {1, 1, 1});
    body(car, true);
    car.addComponent<Mover>(glm::vec3(25, 0, 0));
  });
  steps(30);

  Lines expected{"10 Zone enter Car"};
  for (int step = 11; step <= 27; ++step) expected.push_back(std::to_string(step) + " Zone stay Car");
  expected.push_back("28 Zone exit Car");
  EXPECT_EQ(log_, expected);
}

TEST_F(TriggerReportTest, ReportsReachTheCollidersObjectAndItsBodysEnabledComponents) {
  Lines disabledLog;
  physics::Rigidbody* carBody = nullptr;
  physics::BoxCollider* bumper = nullptr;
  build([&](engine::Scene& s) {
    triggerBox(s, "Gate", {0, 0, 0}, {4, 4, 4}).addComponent<TriggerLog>(log_);
    engine::SceneObject& car = s.createObject("Car");
    carBody = &body(car, true);
    car.addComponent<TriggerLog>(log_);
    car.addComponent<TriggerLog>(disabledLog).setEnabled(false);
    engine::SceneObject& child = box(s, "Bumper", {0, 0, 1}, {1, 1, 1}, &car);
    child.addComponent<TriggerLog>(log_);
    bumper = child.getComponent<physics::BoxCollider>();
  });
  steps(1);

  // The trigger hears of the collider that entered; the car's side hears of the trigger.
  EXPECT_EQ(log_, (Lines{"1 Gate enter Bumper", "1 Bumper enter Gate", "1 Car enter Gate"}));
  EXPECT_TRUE(disabledLog.empty());
  EXPECT_EQ(bumper->attachedRigidbody(), carBody);
}

TEST_F(TriggerReportTest, ReportsFollowCreationOrderNotTheOrderBodiesJoined) {
  build([&](engine::Scene& s) {
    triggerBox(s, "Gate", {0, 0, 0}, {6, 2, 2}).addComponent<TriggerLog>(log_);
    engine::SceneObject& early = box(s, "Early", {-1.5f, 0, 0}, {1, 1, 1});
    body(early, true);
    early.setActive(false);
    body(box(s, "Late", {1.5f, 0, 0}, {1, 1, 1}), true);
  });
  steps(1);
  engine_.findIncludingInactive("Early")->setActive(true);
  steps(1);

  EXPECT_EQ(log_, (Lines{"1 Gate enter Late", "2 Gate enter Early", "2 Gate stay Late"}));
}

TEST_F(TriggerReportTest, OverlappingVolumesReportIndependentlyInTheirCreationOrder) {
  build([&](engine::Scene& s) {
    triggerBox(s, "A", {-0.75f, 0, 0}, {2.5f, 2, 2});  // x from -2 to 0.5
    triggerBox(s, "B", {0.75f, 0, 0}, {2.5f, 2, 2});   // x from -0.5 to 2
    engine::SceneObject& car = box(s, "Car", {-3.75f, 0, 0}, {1, 1, 1});
    body(car, true);
    car.addComponent<Mover>(glm::vec3(25, 0, 0));
    car.addComponent<TriggerLog>(log_);
  });
  steps(15);

  Lines expected{"3 Car enter A", "4 Car stay A", "5 Car stay A", "6 Car stay A", "6 Car enter B"};
  for (int step = 7; step <= 9; ++step) {
    expected.push_back(std::to_string(step) + " Car stay A");
    expected.push_back(std::to_string(step) + " Car stay B");
  }
  expected.insert(expected.end(),
                  {"10 Car exit A", "10 Car stay B", "11 Car stay B", "12 Car stay B", "13 Car exit B"});
  EXPECT_EQ(log_, expected);
}

// Either side of the pair may be switched off: the pair goes silently, and
// only a collider still inside when it comes back is reported again.
class SwitchedOffTest : public TriggerReportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SwitchedOffTest, PairLeavesWithoutExitAndReentersOnlyIfStillInside) {
  engine::SceneObject* car = nullptr;
  build([&](engine::Scene& s) {
    triggerBox(s, "Gate", {0, 0, 0}, {4, 4, 4}).addComponent<TriggerLog>(log_);
    car = &box(s, "Car", {0, 0, 0}, {1, 1, 1});
    body(*car, true);
  });
  engine::SceneObject& switched = find(GetParam());
  steps(2);
  switched.setActive(false);
  steps(2);
  switched.setActive(true);
  steps(2);
  EXPECT_EQ(log_, (Lines{"1 Gate enter Car", "2 Gate stay Car", "5 Gate enter Car", "6 Gate stay Car"}));

  // Moved away while switched off: nothing at all when it comes back.
  log_.clear();
  switched.setActive(false);
  steps(1);
  car->transform().setPosition({10, 0, 0});
  switched.setActive(true);
  steps(2);
  EXPECT_EQ(log_, Lines{});
}

INSTANTIATE_TEST_SUITE_P(EitherSide, SwitchedOffTest, ::testing::Values("Gate", "Car"));

TEST_F(TriggerReportTest, BodyAtTopSpeedIsSeenByAVolumeOneStepThick) {
  // 60 m/s and 0.02 s steps: 1.2 m per step, the volume's thickness. Four
  // lanes start at different phases of the step.
  const std::vector<std::string> cars{"Lane0", "Lane1", "Lane2", "Lane3"};
  build([&](engine::Scene& s) {
    triggerBox(s, "Gate", {0, 0, 0.6f}, {12, 4, 1.2f}).addComponent<TriggerLog>(log_);
    for (size_t i = 0; i < cars.size(); ++i) {
      engine::SceneObject& car = box(s, cars[i], {-3.f + 2.f * i, 0, -3.f + 0.3f * i}, {0.5f, 0.5f, 0.5f});
      body(car).setVelocity({0, 0, 60});
    }
  });
  steps(10);

  for (const std::string& car : cars) {
    SCOPED_TRACE(car);
    EXPECT_EQ(countEnding(log_, "Gate enter " + car), 1);
    EXPECT_EQ(countEnding(log_, "Gate exit " + car), 1);
  }
}

TEST_F(TriggerReportTest, OnlyRealOverlapCountsNotBoundsOrBulletsContactMargin) {
  engine::SceneObject* car = nullptr;
  build([&](engine::Scene& s) {
    engine::SceneObject& orb = s.createObject("Orb");
    orb.addComponent<physics::SphereCollider>().setTrigger(true);
    orb.getComponent<physics::SphereCollider>()->setRadius(1.f);
    orb.addComponent<TriggerLog>(log_);
    // Inside the sphere's bounding box, its nearest corner 1 cm off the surface.
    car = &box(s, "Car", {0.9643f, 0.9643f, 0}, {0.5f, 0.5f, 0.5f});
    body(*car, true);
  });
  steps(3);
  EXPECT_EQ(log_, Lines{});

  car->transform().setPosition({0.9f, 0.9f, 0});  // corner now 8 cm inside
  steps(1);
  EXPECT_EQ(log_, Lines{"4 Orb enter Car"});
}

TEST_F(TriggerReportTest, TriggerCarriedByAMovingBodyReportsAtTheStepItArrives) {
  build([&](engine::Scene& s) {
    body(box(s, "Post", {0, 0, 0}, {1, 1, 1}), true);
    engine::SceneObject& car = s.createObject("Car");
    car.transform().setPosition({-3.25f, 0, 0});
    body(car, true);
    car.addComponent<Mover>(glm::vec3(25, 0, 0));
    engine::SceneObject& sensor = box(s, "Sensor", {-3.25f, 0, 0}, {1, 1, 1}, &car);
    sensor.getComponent<physics::BoxCollider>()->setTrigger(true);
    sensor.addComponent<TriggerLog>(log_);
  });
  steps(5);

  // Sensor and post (both x ± 0.5) first overlap at step 5 (sensor at x = -0.75).
  EXPECT_EQ(log_, Lines{"5 Sensor enter Post"});
}

// Switches a pickup off and counts it, as the car's trigger handler does.
class Collector : public engine::Component {
 public:
  explicit Collector(int& count) : count_(count) {}
  void onTriggerEnter(engine::Collider& other) override {
    if (!other.object().compareTag("NosCollider")) return;
    ++count_;
    other.object().setActive(false);
  }

 private:
  int& count_;
};

TEST_F(TriggerReportTest, PickupThatSwitchesOffCountsOnceForACarWithTwoColliders) {
  int collected = 0;
  build([&](engine::Scene& s) {
    engine::SceneObject& nos = triggerBox(s, "Nos", {0, 0, 0}, {2, 2, 2});
    nos.setTag("NosCollider");
    nos.addComponent<TriggerLog>(log_);
    engine::SceneObject& car = s.createObject("Car");
    car.transform().setPosition({-3.25f, 0, 0});
    body(car, true);
    car.addComponent<Mover>(glm::vec3(25, 0, 0));
    car.addComponent<Collector>(collected);
    // Side by side: both reach the pickup in the same step.
    box(s, "Left", {-3.25f, 0, -0.5f}, {1, 1, 0.8f}, &car);
    box(s, "Right", {-3.25f, 0, 0.5f}, {1, 1, 0.8f}, &car);
  });
  steps(12);

  EXPECT_EQ(collected, 1);
  EXPECT_EQ(log_, Lines{"4 Nos enter Left"});
  EXPECT_FALSE(engine_.findIncludingInactive("Nos")->activeSelf());
}

}  // namespace
}  // namespace physics_test
