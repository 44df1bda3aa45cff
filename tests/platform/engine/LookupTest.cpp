/*
 * Checks how objects and components are looked up by name, slash path, tag and type, and that what
 * is inactive, by its own switch or a parent's, stays out of the results. The fixture builds one
 * scene with tagged, nested, switched-off and same-named objects, and the tests add to it or
 * change it before asking. Where several objects match, creation order decides.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Neighbour.h"
#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;

// Turns objects into paths, so a failed comparison prints readable names instead of addresses.
std::vector<std::string> pathsOf(const std::vector<engine::SceneObject*>& objects) {
  std::vector<std::string> paths;
  for (const engine::SceneObject* o : objects) paths.push_back(o->path());
  return paths;
}

// Three objects carry the tag "Button", but only HUD/NosButton is active: Pause is switched off
// itself, and Inner through its parent Hidden. The two Cars share name and tag on purpose.
class LookupTest : public EngineTest {
 protected:
  LookupTest() {
    auto& hud = makeObject("HUD");
    makeObject("NosButton", &hud).setTag("Button");
    makeObject("Speed", &makeObject("Panel", &hud));
    auto& pause = makeObject("Pause", &hud);
    pause.setTag("Button");
    pause.setActive(false);
    auto& hidden = makeObject("Hidden");
    makeObject("Inner", &hidden).setTag("Button");
    hidden.setActive(false);
    makeObject("Car").setTag("Player");
    makeObject("Car").setTag("Player");
  }
};

// A bare name matches at any depth, so "NosButton" is found under HUD, while a path must begin at
// a root: "HUD/Panel/Speed" is found and "Panel/Speed" is not.
TEST_F(LookupTest, FindTakesANameOrASlashPathFromARootAndSeesActiveObjectsOnly) {
  struct FindCase {
    const char* query;
    const char* expectedPath;  // nullptr: not found
  };
  const std::vector<FindCase> cases = {
      {"HUD", "HUD"},
      {"NosButton", "HUD/NosButton"},
      {"HUD/NosButton", "HUD/NosButton"},
      {"HUD/Panel/Speed", "HUD/Panel/Speed"},
      {"Panel/Speed", nullptr},  // Panel is no root
      {"HUD/Missing", nullptr},
      {"HUD/Pause", nullptr},  // switched off
      {"Pause", nullptr},
      {"Hidden", nullptr},
      {"Inner", nullptr},  // under a switched-off parent
      {"Hidden/Inner", nullptr},
      {"", nullptr},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.query);
    engine::SceneObject* found = engine.find(c.query);
    // The "nothing" text lets a missed lookup fail with a message instead of calling `path` on
    // null.
    if (c.expectedPath)
      EXPECT_EQ(found ? found->path() : "nothing", c.expectedPath);
    else
      EXPECT_EQ(found, nullptr);
  }
}

TEST_F(LookupTest, OfTwoObjectsWithOneNameTheFirstCreatedIsFoundAndRenamingMovesTheName) {
  engine::SceneObject* first = engine.find("Car");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, engine.findAllWithTag("Player").front());

  // The old name must now lead to the second Car, and no longer to the renamed one.
  first->setName("Rival");
  EXPECT_EQ(engine.find("Rival"), first);
  EXPECT_NE(engine.find("Car"), first);
  EXPECT_NE(engine.find("Car"), nullptr);
}

TEST_F(LookupTest, TagListsComeInCreationOrderAcrossTheLoadedAndThePersistentScene) {
  auto& kept = makeObject("Enemy1");
  kept.setTag("Enemy");
  auto& second = makeObject("Enemy2");
  second.setTag("Enemy");
  // Moved to the persistent scene before Enemy3 and Enemy4 exist, yet it must still be listed
  // first.
  engine.keepAcrossLoads(kept);
  auto& third = makeObject("Enemy3");
  third.setTag("Enemy");
  third.setParent(&second);
  makeObject("Enemy4").setTag("Enemy");
  // Switched off after its lookup, since an inactive object can't be found; it is missing from the
  // list below.
  engine.find("Enemy4")->setActive(false);

  EXPECT_THAT(pathsOf(engine.findAllWithTag("Enemy")), ElementsAre("Enemy1", "Enemy2", "Enemy2/Enemy3"));
  EXPECT_EQ(engine.findWithTag("Enemy"), &kept);
  EXPECT_THAT(pathsOf(engine.findAllWithTag("Button")), ElementsAre("HUD/NosButton"));
  EXPECT_EQ(engine.findWithTag("Nobody"), nullptr);
}

TEST_F(LookupTest, FindComponentTakesTheFirstActiveObjectThatHasOne) {
  // The list is taken while both cars are active and keeps the second one at hand after the first
  // is switched off.
  const std::vector<engine::SceneObject*> cars = engine.findAllWithTag("Player");
  for (engine::SceneObject* car : cars) car->addComponent<Recorder>(log);
  EXPECT_EQ(&engine.findComponent<Recorder>()->object(), cars[0]);
  cars[0]->setActive(false);
  EXPECT_EQ(&engine.findComponent<Recorder>()->object(), cars[1]);
}

// A neighbour kept between calls answers as getComponent would: the first
// living one, the next once that is destroyed, and another object's when
// asked about it.
TEST_F(LookupTest, AKeptNeighbourAnswersAsALookupWould) {
  auto& car = makeObject("Dummy");
  auto& first = car.addComponent<Recorder>(log, "first");
  auto& second = car.addComponent<Recorder>(log, "second");
  auto& other = makeObject("Other").addComponent<Recorder>(log, "other");
  engine::Neighbour<Recorder> kept;
  EXPECT_EQ(kept.on(car), &first);
  // A later addition must not displace the answer, as the first living component still wins.
  car.addComponent<Recorder>(log, "later");
  EXPECT_EQ(kept.on(car), &first);
  engine.destroy(first);
  // Destruction takes effect at the end of a frame, so the kept answer can change only after this
  // step.
  step();
  EXPECT_EQ(kept.on(car), &second);
  EXPECT_EQ(kept.on(car), car.getComponent<Recorder>());
  EXPECT_EQ(kept.on(other.object()), &other);
  EXPECT_EQ(kept.on(makeObject("Empty")), nullptr);
}

}  // namespace
}  // namespace engine_test
