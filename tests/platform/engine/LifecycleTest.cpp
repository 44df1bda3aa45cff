/*
 * Pins the order in which the engine runs a component's work, from creation through enabling,
 * starting and the frame stages to destruction. Recorder components append an entry to the
 * fixture's shared log for each piece of work they are given, and the tests compare that log after
 * switching objects, stepping frames, loading scenes or instantiating templates. An action set
 * with `when` runs inside the work it names, just after its entry is logged, which lets a test
 * change or inspect the world in mid-walk. Tests clear the log before the part they check, since
 * adding a component to an active object already logs entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(EngineTest, CreationWorkRunsOnceWhenTheObjectFirstBecomesActiveEvenForADisabledComponent) {
  auto& object = makeObject("Car");
  object.setActive(false);
  // Added while the object is inactive, so creation work is held back and the log stays empty; on
  // an active object it would run at once.
  auto& recorder = object.addComponent<Recorder>(log);
  recorder.setEnabled(false);
  EXPECT_THAT(log, IsEmpty());

  object.setActive(true);
  // Going off and on again would log a second "create" if creation were tied to each activation
  // rather than to the first.
  object.setActive(false);
  object.setActive(true);
  EXPECT_THAT(log, ElementsAre("create"));

  recorder.setEnabled(true);
  EXPECT_THAT(log, ElementsAre("create", "enable"));
}

TEST_F(EngineTest, EnablingAndDisablingWorkComeInPairsThroughParentActivationAndEnabling) {
  auto& parent = makeObject("Panel");
  auto& child = makeObject("Button", &parent);
  auto& recorder = child.addComponent<Recorder>(log);
  // Drops the create and enable entries logged when the recorder was added to an active object.
  log.clear();

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> expected;
  };
  // The rows build on each other: each starts from the state the row before left, so their order
  // matters. Work is due only when the combined state of parent, child and component flips. With
  // the child off, "parent on" logs nothing, and the enable comes with "child on".
  const std::vector<Change> changes = {
      {"parent off", [&] { parent.setActive(false); }, {"disable"}},
      {"parent off again", [&] { parent.setActive(false); }, {}},
      {"child off under an inactive parent", [&] { child.setActive(false); }, {}},
      {"parent on, child still off", [&] { parent.setActive(true); }, {}},
      {"child on", [&] { child.setActive(true); }, {"enable"}},
      {"component disabled", [&] { recorder.setEnabled(false); }, {"disable"}},
      {"parent off while disabled", [&] { parent.setActive(false); }, {}},
      {"parent on while disabled", [&] { parent.setActive(true); }, {}},
      {"component enabled", [&] { recorder.setEnabled(true); }, {"enable"}},
      {"component enabled again", [&] { recorder.setEnabled(true); }, {}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    log.clear();
    change.apply();
    EXPECT_EQ(log, change.expected);
  }
}

TEST_F(EngineTest, DisabledComponentsAndInactiveObjectsGetNoPerFrameWork) {
  makeObject("Running").addComponent<Recorder>(log, "running");
  // The name goes in front of each entry, as in "disabled.update", so that several recorders can
  // share one log.
  makeObject("Disabled").addComponent<Recorder>(log, "disabled").setEnabled(false);
  auto& parent = makeObject("Off");
  parent.setActive(false);
  makeObject("Child", &parent).addComponent<Recorder>(log, "child of inactive");

  step(3, 0.02);  // one physics step per frame

  for (const std::string event : {"start", "physics", "update", "late"}) {
    SCOPED_TRACE(event);
    // Three frames give three physics, update and late entries, but a single start, as start work
    // belongs to the first frame alone.
    EXPECT_EQ(countOf(log, "running." + event), event == "start" ? 1 : 3);
    EXPECT_EQ(countOf(log, "disabled." + event), 0);
    EXPECT_EQ(countOf(log, "child of inactive." + event), 0);
  }
}

// The walks hold only what is switched on: switching off and on, or moving to
// the scene that outlives loads, must keep each walk in creation order.
TEST_F(EngineTest, PerFrameWorkKeepsCreationOrderThroughSwitchingOffAndOn) {
  // At time scale zero no physics entries mix with the update and late entries compared below.
  engine.time().setTimeScale(0.f);
  auto& a = makeObject("A").addComponent<Recorder>(log, "a");
  auto& b = makeObject("B");
  b.addComponent<Recorder>(log, "b");
  // A component that logs nothing sits between B and C in creation order.
  makeObject("Idle").addComponent<engine::Component>();
  auto& c = makeObject("C").addComponent<Recorder>(log, "c");
  // Uses up the start work, so the later frames log update and late entries only.
  step();
  b.setActive(false);
  c.setEnabled(false);
  // A frame with B and C switched off, so that the walks run without them before they return.
  step();
  b.setActive(true);
  c.setEnabled(true);
  // Switched on during a walk, a component joins from the next walk on.
  a.when("update", [&] { c.setEnabled(true); });
  c.setEnabled(false);
  log.clear();
  step();
  // C is enabled inside A's update, so "c.enable" follows "a.update". C misses the update walk
  // already under way, though its turn would come after B, and joins the late walk of the same
  // frame in its old place.
  EXPECT_THAT(log, ElementsAre("a.update", "c.enable", "b.update", "a.late", "b.late", "c.late"));

  // B alone outlives the load while A and C go with their scene. It logs no second start, so
  // moving between scenes doesn't count as a new beginning.
  engine.keepAcrossLoads(b);
  engine.loadSceneNow(0);
  log.clear();
  step();
  EXPECT_THAT(log, ElementsAre("b.update", "b.late"));
}

TEST_F(EngineTest, StartWorkRunsOnceBeforeTheFirstUpdateAndWaitsWhileDisabled) {
  engine.time().setTimeScale(0.f);  // no physics steps, to keep the log short
  auto& recorder = makeObject("Car").addComponent<Recorder>(log);
  recorder.setEnabled(false);
  // Two whole frames pass without start work, because the component is disabled when they run.
  step(2);
  EXPECT_THAT(log, ElementsAre("create", "enable", "disable"));

  log.clear();
  recorder.setEnabled(true);
  step();
  EXPECT_THAT(log, ElementsAre("enable", "start", "update", "late"));

  log.clear();
  // Switching off and on logs its pair of entries but doesn't bring the start work back.
  recorder.setEnabled(false);
  recorder.setEnabled(true);
  step();
  EXPECT_THAT(log, ElementsAre("disable", "enable", "update", "late"));
}

TEST_F(EngineTest, AComponentAddedDuringAFrameStartsAtTheNextFramesStartStage) {
  engine.time().setTimeScale(0.f);
  auto& host = makeObject("Host");
  auto& first = host.addComponent<Recorder>(log, "first");
  // The action runs at every update; without this flag the second frame would add another
  // recorder.
  bool added = false;
  first.when("update", [&] {
    if (!added) host.addComponent<Recorder>(log, "added");
    added = true;
  });
  step();
  // Creation and enabling happen inside the `addComponent` call, in the middle of first's update.
  // The start stage of this frame is already over, so "added" gets neither update nor late work
  // until it has started in the next one.
  EXPECT_THAT(log, ElementsAre("first.create", "first.enable", "first.start", "first.update", "added.create",
                               "added.enable", "first.late"));

  log.clear();
  step();
  EXPECT_THAT(log, ElementsAre("added.start", "first.update", "added.update", "first.late", "added.late"));
}

TEST_F(EngineTest, ASceneBuildHoldsCreationBackSoCreationWorkSeesObjectsBuiltAfterIt) {
  bool laterObjectSeen = false;
  buildScene = [&](engine::Scene& scene) {
    auto& first = scene.createObject("First").addComponent<Recorder>(log, "First");
    // Stored now and run when creation work comes, by which time "Second" must exist for the
    // lookup to succeed.
    first.when("create", [&] { laterObjectSeen = engine.find("Second") != nullptr; });
    scene.createObject("Second").addComponent<Recorder>(log, "Second");
  };
  engine.loadSceneNow(0);

  EXPECT_TRUE(laterObjectSeen);
  // Held-back work runs component by component: First is created and enabled before Second is
  // created.
  EXPECT_THAT(log, ElementsAre("First.create", "First.enable", "Second.create", "Second.enable"));
}

TEST_F(EngineTest, InstantiateNamesTheCopyAfterItsTemplateAndCreatesItAtOnce) {
  bool wheelSeen = false;
  const engine::TemplateRef car = engine::makeTemplate("Car", [&](engine::SceneObject& root) {
    // The action runs after this build function has returned, so it needs its own copy of the
    // pointer; a reference to this local would dangle.
    engine::SceneObject* copy = &root;
    root.addComponent<Recorder>(log, "car").when("create", [&, copy] {
      wheelSeen = copy->findChild("Wheel") != nullptr;
    });
    root.createChild("Wheel");
  });
  // A quarter turn about the y axis takes forward from (0, 0, 1) to (1, 0, 0), hence the x of
  // about 1 expected below.
  const glm::quat facingRight = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));

  engine::SceneObject& copy = engine.instantiate(*car, {1, 2, 3}, facingRight);

  EXPECT_EQ(copy.name(), "Car(Clone)");
  EXPECT_EQ(copy.child(0)->name(), "Wheel");
  EXPECT_THAT(log, ElementsAre("car.create", "car.enable"));
  EXPECT_TRUE(wheelSeen);
  EXPECT_FLOAT_EQ(copy.transform().position().z, 3.f);
  EXPECT_NEAR(copy.transform().forward().x, 1.f, 1e-6f);
  EXPECT_EQ(engine.find("Car(Clone)/Wheel"), copy.child(0));
}

TEST_F(EngineTest, InstantiateDuringASceneBuildWaitsForTheWholeBuild) {
  const engine::TemplateRef car = engine::makeTemplate("Car", [&](engine::SceneObject& root) {
    root.addComponent<Recorder>(log, "car").when("create", [&] {
      log.push_back(engine.find("BuiltLater") ? "later object seen" : "later object missing");
    });
  });
  buildScene = [&](engine::Scene& scene) {
    engine.instantiate(*car, {}, glm::quat(1, 0, 0, 0));
    // Checked inside the build: the copy exists by now, but its creation work hasn't run.
    EXPECT_THAT(log, IsEmpty());
    scene.createObject("BuiltLater");
  };
  engine.loadSceneNow(0);
  EXPECT_THAT(log, ElementsAre("car.create", "later object seen", "car.enable"));
}

TEST_F(EngineTest, ACopyMadeWhileAnotherIsBuiltIsCreatedWithIt) {
  const engine::TemplateRef wheel =
      engine::makeTemplate("Wheel", [&](engine::SceneObject& root) { root.addComponent<Recorder>(log, "wheel"); });
  const engine::TemplateRef car = engine::makeTemplate("Car", [&](engine::SceneObject& root) {
    root.addComponent<Recorder>(log, "car");
    engine.instantiate(*wheel, {}, glm::quat(1, 0, 0, 0));  // a root of its own, not under the car
  });
  engine.instantiate(*car, {}, glm::quat(1, 0, 0, 0));
  // The wheel's build finishes first, yet its creation waits for the outer build to end and then
  // follows the car's.
  EXPECT_THAT(log, ElementsAre("car.create", "car.enable", "wheel.create", "wheel.enable"));
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheFrameAndSkipsWorkThatNeverBegan) {
  engine.time().setTimeScale(0.f);
  auto& active = makeObject("Active");
  // Weak references turn false once their target is gone, so they can be tested after the
  // destruction.
  engine::Weak<Recorder> activeRecorder = &active.addComponent<Recorder>(log, "active");
  auto& inactive = makeObject("Inactive");
  inactive.setActive(false);
  engine::Weak<Recorder> neverCreated = &inactive.addComponent<Recorder>(log, "never created");
  auto& disabledHost = makeObject("DisabledHost");
  auto& disabled = disabledHost.addComponent<Recorder>(log, "disabled");
  disabled.setEnabled(false);
  engine::Weak<Recorder> disabledRecorder = &disabled;
  engine::Weak<engine::SceneObject> activeObject = &active;

  engine.destroy(active);
  engine.destroy(inactive);
  // Destroys the component alone; its host object must survive, as the lookup on `disabledHost`
  // shows.
  engine.destroy(disabled);
  EXPECT_TRUE(activeObject && activeRecorder && neverCreated && disabledRecorder);
  log.clear();
  step();

  // The doomed object still gets its full last frame, start work included. The component goes
  // before the object, although its destruction was asked for last, and logs no "disable" because
  // it was disabled already. The recorder that was never created logs nothing at all.
  EXPECT_THAT(log, ElementsAre("active.start", "active.update", "active.late", "disabled.destroy", "active.disable",
                               "active.destroy"));
  EXPECT_FALSE(activeObject || activeRecorder || neverCreated || disabledRecorder);
  EXPECT_EQ(disabledHost.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.find("Active"), nullptr);
}

}  // namespace
}  // namespace engine_test
