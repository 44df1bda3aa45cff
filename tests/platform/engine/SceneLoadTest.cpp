/*
 * Checks what a change of scene destroys, what it keeps and what it leaves alone. The fixture
 * builds scene 0 with recorders that write their lifecycle calls to a shared log, registers scene
 * 1 and runs one frame before clearing that log. The tests then either queue a load, which takes
 * effect at the end of the next stepped frame, or load at once. They judge the result by the log,
 * by lookups by path and by weak references.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "tests/platform/engine/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;

class SceneLoadTest : public EngineTest {
 protected:
  SceneLoadTest() {
    // Assigned before the load below, which runs it. Badge sits under Service and Coins under
    // Level, so that keeping can be tried on a parent as well as on a child.
    buildScene = [this](engine::Scene& scene) {
      scene.createObject("Old").addComponent<Recorder>(log, "old");
      auto& service = scene.createObject("Service");
      service.addComponent<Recorder>(log, "service");
      scene.createObject("Badge", &service);
      scene.createObject("Coins", &scene.createObject("Level"));
    };
    engine.loadSceneNow(0);
    engine.registerScene(
        1, "race", [this](engine::Scene& scene) { scene.createObject("New").addComponent<Recorder>(log, "new"); });
    engine.time().setTimeScale(0.f);  // no physics steps, to keep the logs short
    // Uses up the first frame, in which start is called, so the tests' logs begin with plain
    // updates.
    step();
    log.clear();
  }
};

TEST_F(SceneLoadTest, ALoadReplacesTheWholeSceneAtTheEndOfTheFrame) {
  // Weak references can still be asked after the load whether their targets exist, where plain
  // pointers would dangle.
  engine::Weak<engine::SceneObject> oldObject = engine.find("Old");
  engine::Weak<Recorder> oldRecorder = oldObject->getComponent<Recorder>();
  engine.setAudioPaused(true);

  // This only queues the load, so the index and the old objects are unchanged until the frame has
  // run.
  engine.loadScene(1);
  EXPECT_EQ(engine.sceneIndex(), 0);
  EXPECT_NE(engine.find("Old"), nullptr);
  step();

  // The old scene finishes its update and late stages, then each object is disabled and destroyed,
  // and only then is the new one created. There is no new.start yet, as that belongs to the
  // following frame.
  EXPECT_THAT(log, ElementsAre("old.update", "service.update", "old.late", "service.late", "old.disable", "old.destroy",
                               "service.disable", "service.destroy", "new.create", "new.enable"));
  EXPECT_EQ(engine.sceneIndex(), 1);
  EXPECT_EQ(engine.scene().name(), "race");
  EXPECT_EQ(engine.find("Old"), nullptr);
  EXPECT_NE(engine.find("New"), nullptr);
  EXPECT_FALSE(oldObject || oldRecorder);
  EXPECT_EQ(engine.time().timeScale(), 0.f) << "loads leave the time scale alone";
  EXPECT_TRUE(engine.audioPaused()) << "and the audio pause";
}

TEST_F(SceneLoadTest, AnUnknownSceneIndexIsReportedAndChangesNothing) {
  engine::LogCapture capture;
  engine.loadScene(7);
  step();
  // The immediate load reports at once, so no step follows it.
  engine.loadSceneNow(-2);
  EXPECT_TRUE(capture.contains("no scene is registered under index 7"));
  EXPECT_TRUE(capture.contains("no scene is registered under index -2"));
  EXPECT_EQ(engine.sceneIndex(), 0);
  EXPECT_NE(engine.find("Old"), nullptr);
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsSurviveWithTheirChildrenAndStayFindable) {
  engine::SceneObject* service = engine.find("Service");
  engine::SceneObject* coins = engine.find("Level/Coins");
  engine::Weak<Recorder> serviceRecorder = service->getComponent<Recorder>();
  engine.keepAcrossLoads(*service);
  // Coins has a parent that is not kept, so it is detached and becomes a root, found as "Coins"
  // instead of "Level/Coins".
  engine.keepAcrossLoads(*coins);

  engine.loadScene(1);
  step();
  // A second load shows that being kept lasts beyond one change of scene.
  engine.reloadScene();
  step();
  log.clear();
  step();

  EXPECT_TRUE(serviceRecorder);
  EXPECT_EQ(engine.find("Service"), service);
  EXPECT_EQ(engine.find("Service/Badge"), service->child(0));
  EXPECT_EQ(engine.find("Coins"), coins);
  EXPECT_EQ(coins->parent(), nullptr) << "a kept child leaves its parent behind";
  EXPECT_EQ(engine.find("Level"), nullptr);
  EXPECT_EQ(&service->scene(), &engine.persistentScene());
  // Only the new recorder starts, since the service started long ago. The kept object comes before
  // the scene's own in both the update and late stages.
  EXPECT_THAT(log, ElementsAre("new.start", "service.update", "new.update", "service.late", "new.late"));
}

TEST_F(SceneLoadTest, AnObjectKeptAcrossLoadsWhileItsSceneIsBuiltStillGetsItsCreationWork) {
  engine.registerScene(2, "menu", [this](engine::Scene& scene) {
    auto& ads = scene.createObject("Ads");
    ads.addComponent<Recorder>(log, "ads");
    // The object moves to the persistent scene while the builder is still running. Its start in
    // the next frame shows that the move did not lose it.
    engine.keepAcrossLoads(ads);
  });
  engine.loadScene(2);
  step();
  log.clear();
  step();
  EXPECT_THAT(log, ElementsAre("ads.start", "ads.update", "ads.late"));
}

TEST_F(SceneLoadTest, AChildBelongsToTheSceneOfItsParentWhereverItWasMade) {
  engine::SceneObject& service = *engine.find("Service");
  engine.keepAcrossLoads(service);
  engine::SceneObject& adopted = makeObject("Adopted");
  // Adopted joins the kept parent through setParent and the copy below through instantiate. Both
  // have to follow that parent into the persistent scene to outlive the load.
  adopted.setParent(&service);
  const engine::TemplateRef label = engine::makeTemplate("Label", nullptr);
  engine::SceneObject& copy = engine.instantiate(*label, {}, glm::quat(1, 0, 0, 0), &service);

  engine.loadScene(1);
  step();

  EXPECT_EQ(engine.find("Service/Adopted"), &adopted);
  EXPECT_EQ(engine.find("Service/Label(Clone)"), &copy);
  EXPECT_EQ(&adopted.scene(), &engine.persistentScene());
}

TEST_F(SceneLoadTest, ASceneBuildThatSwitchesKeptObjectsStillPairsTheirEnablingWork) {
  engine::SceneObject& service = *engine.find("Service");
  Recorder& serviceRecorder = *service.getComponent<Recorder>();
  engine.keepAcrossLoads(service);
  engine::SceneObject& banner = makeObject("Banner");
  // Switched off before the recorder is added, which puts its creation off until the shop's
  // builder switches the object on.
  banner.setActive(false);
  banner.addComponent<Recorder>(log, "banner");
  engine.keepAcrossLoads(banner);
  engine.registerScene(3, "shop", [&](engine::Scene&) {
    serviceRecorder.setEnabled(false);
    banner.setActive(true);
  });
  engine.registerScene(4, "garage", [&](engine::Scene&) { serviceRecorder.setEnabled(true); });

  engine.loadSceneNow(3);
  // The old scene is torn down before the builder runs, so its lines come first. An immediate load
  // runs no frame, hence no updates in between.
  EXPECT_THAT(log, ElementsAre("old.disable", "old.destroy", "service.disable", "banner.create", "banner.enable"));
  log.clear();
  engine.loadSceneNow(4);
  EXPECT_THAT(log, ElementsAre("service.enable"));
}

TEST_F(SceneLoadTest, ALoadLeavesNoScheduledCallOfTheOldSceneBehind) {
  auto& kept = *engine.find("Service");
  engine.keepAcrossLoads(kept);
  // What a call holds goes with it: a dead call waiting out its delay would keep it alive.
  auto held = std::make_shared<int>(7);
  const std::weak_ptr<int> heldByOldCall = held;
  engine.find("Old")->getComponent<Recorder>()->invoke("Later", 100.f, [held] {});
  // From here the scheduled call holds the only strong reference, so the weak one expires exactly
  // when that call is discarded.
  held.reset();
  auto& keeper = *kept.getComponent<Recorder>();
  bool keptFired = false;
  keeper.invoke("Kept", 0.5f, [&] { keptFired = true; });
  keeper.invoke("Cancelled", 100.f, [] {});
  keeper.cancelInvoke("Cancelled");
  // A cancelled call still counts until the scheduler drops it: Later, Kept and Cancelled make
  // three. The load clears out the first and the last.
  ASSERT_EQ(engine.scheduler().pendingCount(), 3u);

  engine.loadScene(1);
  step();
  EXPECT_EQ(engine.scheduler().pendingCount(), 1u);
  EXPECT_TRUE(heldByOldCall.expired());
  // Delays count game time, which stood still at scale 0. The 60 frames below are one second,
  // enough for the 0.5 s delay.
  engine.time().setTimeScale(1.f);
  step(60);
  EXPECT_TRUE(keptFired);
}

TEST_F(SceneLoadTest, ThePreferenceStoreReachesDiskOnLoadsAndWhenTheAppGoesToTheBackground) {
  struct FlushCase {
    const char* what;
    std::function<void()> flush;
  };
  const std::vector<FlushCase> cases = {
      {"scene load",
       [&] {
         engine.loadScene(1);
         step();
       }},
      {"background", [&] { engine.enterBackground(); }},
  };
  for (const FlushCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    const auto file = engine::PreferenceStore::fileInFolder(folder.path());
    engine.setPreferenceStore(std::make_unique<engine::PreferenceStore>(file));
    engine.prefs().setInt("Coins", 42);
    c.flush();
    // A second store on the same file has to read the value from disk, and its default of 0 would
    // show a missing write. Each case has its own folder, so one cannot pass on another's file.
    EXPECT_EQ(engine::PreferenceStore(file).getInt("Coins", 0), 42);
  }
}

}  // namespace
}  // namespace engine_test
