/*
 * Runs the built race scene without a window, 1/60 s a frame, and checks what the race rules leave
 * behind: panels, time scale, class-wide state and stored preferences. A typical test sets the
 * level and car, loads the scene, steps past the countdown, puts a car on the finish line, a fail
 * volume or the fall zone, and steps a few frames so physics can report the contact. Race results
 * pass through statics such as GPCState, which outlive a scene, so tests that loop over stored
 * settings reset them before each load. Preferences and the engine's audio pause are separate from
 * those statics and are set by hand. The last test uses no fixture and gives its own engine a
 * faulty level file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "race/EnemyReborn.h"
#include "race/FailCollider.h"
#include "race/GPC.h"
#include "race/LivesCalculations.h"
#include "state/CompleteColliderState.h"
#include "state/GPCState.h"
#include "state/PrefKeys.h"
#include "tests/scenes/RaceWorld.h"
#include "tests/scenes/ShippedLevels.h"
#include "tests/support/TempDir.h"

namespace {


// The object itself must carry a ui::Text, as the component is dereferenced without a check.
std::string textOf(engine::SceneObject& object) { return object.getComponent<ui::Text>()->text(); }

// Every test gets a new engine from RaceWorld, seeded with 7. The statics live on between tests,
// so it is the base constructor's reset that keeps one race's result out of the next.
class RaceScene : public RaceWorld {
 protected:
  // The mini-map's canvas is on exactly while the HUD is.
  bool mapShown() { return object("MinMap").getComponent<ui::Canvas>()->enabled(); }
};

TEST_F(RaceScene, SetsUpTheChosenLevelAndThreeCarsOnItsSpawnPoints) {
  startRace(1, 2);
  EXPECT_TRUE(active("Level1"));
  // This lookup also sees inactive objects, so a Level2 that was built and merely switched off
  // would fail here.
  EXPECT_EQ(engine.findIncludingInactive("Level2"), nullptr) << "only the raced level is built";
  EXPECT_EQ(static_cast<int>(object("AllPositions").childCount()), scenes_test::shippedLevels().count()) << "a spawn point per level";
  EXPECT_FALSE(active("Lighting")) << "level 1 races without the extra light";

  // Spawn points are counted from 0 and levels from 1, so level 1 starts at child 0.
  engine::SceneObject& spawn = *object("AllPositions").child(0);
  // player() dereferences the result of this same lookup, so a missing car has to stop the test
  // here.
  ASSERT_TRUE(engine.findWithTag("Player"));
  EXPECT_EQ(player().name(), "Comet(Clone)") << "vehicle 2 of the garage";
  EXPECT_LT(glm::distance(player().transform().position(), spawn.transform().position()), 1e-3f);
  const auto rivals = opponents();
  ASSERT_EQ(rivals.size(), 2u);
  EXPECT_NE(rivals[0]->name(), rivals[1]->name());
  // A quaternion and its negative are the same turn, hence the absolute value. The dot is the
  // cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
  for (engine::SceneObject* car : {&player(), rivals[0], rivals[1]})
    EXPECT_GT(std::abs(glm::dot(car->transform().rotation(), spawn.transform().rotation())), 0.9999f)
        << car->name() << " faces the player's spawn heading";
  EXPECT_LT(glm::distance(rivals[0]->transform().position(), object("AllEnemyPos1").child(0)->transform().position()),
            1e-3f);
  EXPECT_LT(glm::distance(rivals[1]->transform().position(), object("AllEnemyPos2").child(0)->transform().position()),
            1e-3f);

  // Loading again on the same engine shows that the extra light follows the level chosen last.
  startRace(2);
  EXPECT_TRUE(active("Lighting"));
  EXPECT_TRUE(active("Level2"));
}

TEST_F(RaceScene, OpponentsAreTwoDifferentCarsOfTheFirstThreeTemplates) {
  // The rivals are read without stepping a frame, so they are already chosen during the load. The
  // seed therefore has to be set before startRace. Several seeds are tried because a single draw
  // could differ by luck.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine.random().setSeed(seed);
    startRace(1);
    const auto rivals = opponents();
    ASSERT_EQ(rivals.size(), 2u);
    EXPECT_NE(rivals[0]->name(), rivals[1]->name()) << seed;
    for (engine::SceneObject* car : rivals)
      EXPECT_TRUE(car->name() == "1stEnemy(Clone)" || car->name() == "2ndEnemy(Clone)" ||
                  car->name() == "3rdEnemy(Clone)")
          << car->name();
  }
}

TEST_F(RaceScene, TimeScaleAndPanelsFromCountdownToWin) {
  startRace(1);
  frames(1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
  // The digits stand for win, fail, pause, loading and HUD in that order, so this is the HUD
  // alone, while "00000" has all five off.
  EXPECT_EQ(panels(), "00001");
  // With the frame above this makes 14 frames, or 0.233 s, just past the 0.2 s mark.
  frames(13);  // 0.2 s after the start: the countdown comes in
  EXPECT_TRUE(active("Counter"));
  EXPECT_EQ(panels(), "00000");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.001f);
  // The panels have already switched; the map's canvas is given one more frame to follow the HUD.
  frames(1);
  EXPECT_FALSE(mapShown());
  // These are 180 frames. At a time scale of 0.001 they amount to 0.003 s of game time, so a
  // countdown on game time would still be showing.
  realSeconds(3.0);  // it runs on real time, whatever the time scale
  EXPECT_FALSE(active("Counter"));
  EXPECT_EQ(panels(), "00001");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
  EXPECT_TRUE(mapShown());

  // Pause and Resume take effect inside the call: the time scale and panels are checked before
  // another frame runs.
  gpc().Pause();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.001f);
  EXPECT_EQ(panels(), "00100");
  frames(1);
  EXPECT_FALSE(mapShown());
  gpc().Resume();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
  EXPECT_EQ(panels(), "00001");

  // Setting the transform reports nothing by itself. Physics steps are 0.02 s and frames 1/60 s,
  // so a single frame may hold no step; three frames (0.05 s) hold at least two.
  moveTo(player(), finishLine(1));
  frames(3);
  EXPECT_TRUE(GPCState::isComplete);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.6f);
  EXPECT_EQ(panels(), "10000");
  EXPECT_FALSE(mapShown());
  EXPECT_FALSE(active("WinPanel/StarParent"));
  // This is 39 frames, which at 0.6 give 0.39 s of game time, enough to pass the 0.35 s after
  // which the stars appear.
  realSeconds(0.65);  // 0.35 s of game time at 0.6
  EXPECT_TRUE(active("WinPanel/StarParent"));
  EXPECT_EQ(textOf(object("WinPanel/PositionText")), "1st Position");
  // Star keys count levels from 0, so level 1 is StarLevel0. The default of -1 tells a key that
  // was not written from a stored 0.
  EXPECT_EQ(engine.prefs().getInt("StarLevel0", -1), 3);
  EXPECT_EQ(engine.prefs().getInt("TotalXp", -1), 500);
}

TEST_F(RaceScene, LosingByPlacingThenContinuingEndsInSecondPlace) {
  startRace(1);
  throughCountdown();
  const auto rivals = opponents();
  // One rival goes 3 m to the right of the line's middle and the other 3 m to the left, so the two
  // cars are not put inside each other.
  const glm::vec3 across = object("AllPositions").child(0)->transform().right() * 3.f;
  moveTo(*rivals[0], finishLine(1) + across);
  frames(3);
  EXPECT_EQ(CompleteColliderState::PositionGot, 1);
  EXPECT_FALSE(rivals[0]->getComponent<vehicle::VehicleController>()->enabled()) << "no longer driven";

  // One rival home still leaves second place open to the player. The second rival's finish takes
  // it away and loses the race.
  moveTo(*rivals[1], finishLine(1) - across);
  frames(3);
  EXPECT_TRUE(GPCState::isFail);
  EXPECT_FALSE(GPCState::isPosFail) << "cleared again by the fail";
  EXPECT_EQ(textOf(object("FailPanel/Reason")), GPC::kLostByPlacing);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.001f);
  EXPECT_EQ(panels(), "01000");
  EXPECT_EQ(engine.prefs().getInt("TotalXp", -1), -1) << "no coins for a loss";

  // The request is a flag that is picked up during a frame: one frame clears it, takes back the
  // fail and sets the race running again.
  GPCState::ShowAdForLive = true;
  frames(1);
  EXPECT_FALSE(GPCState::ShowAdForLive);
  EXPECT_FALSE(GPCState::isFail);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
  EXPECT_EQ(panels(), "00001");

  // The second rival falls, is put back before the line and crosses it again.
  moveTo(*rivals[1], finishLine(1) - across - object("AllPositions").child(0)->transform().forward() * 30.f);
  // Physics has to see the car off the line first; without steps between the two moves there would
  // be no new entry to report.
  frames(3);
  moveTo(*rivals[1], finishLine(1) - across);
  frames(3);
  EXPECT_FALSE(GPCState::isFail) << "an opponent's finish counts once";

  // Both rivals have crossed by now, yet after the continue the player is placed second and gets
  // one star.
  moveTo(player(), finishLine(1));
  frames(3);
  EXPECT_TRUE(GPCState::isComplete);
  EXPECT_EQ(textOf(object("WinPanel/PositionText")), "2nd Position");
  EXPECT_EQ(engine.prefs().getInt("StarLevel0", -1), 1);
}

TEST_F(RaceScene, ACarInAnInstantFailVolumeLosesAndThePanelSaysItLeftTheCourse) {
  startRace(3);
  throughCountdown();
  const FailCollider* volume = engine.findComponent<FailCollider>();
  ASSERT_NE(volume, nullptr) << "level 3 has an instant-fail volume";
  // The car goes to the volume object's own position, so the trigger has to reach the car there.
  moveTo(player(), volume->object().transform().position());
  frames(3);
  EXPECT_TRUE(GPCState::isFail);
  EXPECT_EQ(panels(), "01000");
  EXPECT_EQ(textOf(object("FailPanel/Reason")), GPC::kLostOffCourse);
}

// The panel shows this race's result while the preference keeps the best one: second place earns
// one star, and the stored 3 stays. For this place Star2 is on and Star1 off, so the digit is not
// the number of stars. The coins are paid as for a first win.
TEST_F(RaceScene, StarsNeverDrop) {
  engine.prefs().setInt("StarLevel0", 3);
  startRace(1);
  throughCountdown();
  moveTo(*opponents()[0], finishLine(1));
  frames(3);
  moveTo(player(), finishLine(1));
  frames(3);
  realSeconds(0.65);
  EXPECT_EQ(textOf(object("WinPanel/PositionText")), "2nd Position");
  EXPECT_TRUE(active("WinPanel/StarParent/Star2"));
  EXPECT_FALSE(active("WinPanel/StarParent/Star1")) << "one star for second place";
  EXPECT_EQ(engine.prefs().getInt("StarLevel0", -1), 3);
  EXPECT_EQ(engine.prefs().getInt("TotalXp", -1), 500);
}

TEST_F(RaceScene, AWinAtTheTopOfTheBalanceKeepsItThere) {
  // The win pays 500, which would run 400 past the largest int32_t, so the sum has to stop at the
  // top instead of wrapping to a negative balance.
  engine.prefs().setInt("TotalXp", std::numeric_limits<int32_t>::max() - 100);
  startRace(1);
  throughCountdown();
  moveTo(player(), finishLine(1));
  frames(3);
  ASSERT_TRUE(GPCState::isComplete);
  EXPECT_EQ(engine.prefs().getInt("TotalXp", -1), std::numeric_limits<int32_t>::max());
}

TEST_F(RaceScene, StoredNitroChargesAreNeverNegativeAndStopAtTheTopOfTheirRange) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  // A negative store counts as 0 before the menu's 3 are added: -5 gives 0 in a plain start and 0
  // + 3 = 3 from the menu, not -2. For kTop - 1 the three extra charges would overflow, so the
  // result stays at kTop.
  const struct {
    int32_t stored;
    bool fromMenu;
    int32_t charges;
  } cases[] = {{-5, false, 0}, {-5, true, 3}, {std::numeric_limits<int32_t>::min(), true, 3}, {kTop - 1, true, kTop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.fromMenu ? " from the menu" : ""));
    // The reset comes before the case's own values are set, or it could wipe FromMain again.
    resetClassWideState();
    engine.prefs().setInt("NosCollected", c.stored);
    MainMenuControllerState::FromMain = c.fromMenu;
    startRace(1);
    frames(2);
    EXPECT_EQ(LivesCalculations::NosCollected, c.charges);
  }
}

TEST_F(RaceScene, MusicSettingDecidesTheMusicAndTheAudioPause) {
  // An absent setting and a stored 0 both play the music, but only the stored 0 makes Pause pause
  // the audio; 1 means music off. The absent case has to come first, since the preference written
  // by a later row is not removed.
  const struct {
    std::optional<int> music;
    bool musicOn;
    bool pausedByPause;
  } cases[] = {{std::nullopt, true, false}, {0, true, true}, {1, false, false}};
  for (const auto& c : cases) {
    resetClassWideState();
    // The audio pause belongs to the engine, so the reset of the statics above does not cover it.
    engine.setAudioPaused(false);
    if (c.music) engine.prefs().setInt("Music", *c.music);
    startRace(2);
    EXPECT_EQ(active("MusicObj"), c.musicOn);
    throughCountdown();
    gpc().Pause();
    EXPECT_EQ(engine.audioPaused(), c.pausedByPause);
    gpc().Resume();
    EXPECT_FALSE(engine.audioPaused());
  }
}

TEST_F(RaceScene, RestartStoresTheNitroChargesAndStartsWithExactlyThem) {
  MainMenuControllerState::FromMain = true;
  startRace(1);
  frames(2);
  EXPECT_EQ(LivesCalculations::NosCollected, 6) << "3 while absent, 3 more from the menu";
  // Five differs from both the 6 of this race and the 8 that a second menu bonus would give, so
  // finding 5 proves that the charges were carried over as they were.
  LivesCalculations::NosCollected = 5;
  // Pausing leaves the time scale at 0.001, so the 1 found at the end can only have been set after
  // this. Two frames into the new race is also too early for its countdown to slow time again.
  gpc().Pause();
  gpc().ReStart();
  frames(2);
  EXPECT_EQ(engine.prefs().getInt("NosCollected", -1), 5);
  EXPECT_EQ(LivesCalculations::NosCollected, 5);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f) << "the new race's start sets 1";
}

TEST_F(RaceScene, HomeAndNextReachTheMenuOneRealSecondLaterFromAPausedRace) {
  for (const bool next : {false, true}) {
    resetClassWideState();
    startRace(1);
    throughCountdown();
    gpc().Pause();
    next ? gpc().Next() : gpc().Home();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
    EXPECT_TRUE(active("LoadingPanel"));
    EXPECT_FALSE(active("HUD"));
    EXPECT_EQ(GPCState::isNext, next);
    // After 58 frames (0.97 s) the race is still loaded, and after 62 (1.03 s) the menu is, which
    // brackets the one second from both sides.
    frames(58);
    EXPECT_EQ(engine.sceneIndex(), scene_index::Race);
    frames(4);
    EXPECT_EQ(engine.sceneIndex(), scene_index::Menu);
  }
}

TEST_F(RaceScene, AFallPutsTheCarBackAboveItsLastCheckpointHalfASecondLater) {
  startRace(1);
  throughCountdown();
  // No checkpoint has been collected yet, so the spawn point serves as the last one.
  engine::SceneObject& spawn = *object("AllPositions").child(0);
  engine::SceneObject& fallZone = *object("Level1/FallZone").child(0);
  moveTo(player(), fallZone.transform().position());
  frames(2);
  // A kinematic body is not moved by gravity, which is how the car is held until it is put back.
  EXPECT_TRUE(player().getComponent<physics::Rigidbody>()->isKinematic());
  frames(30);
  EXPECT_FALSE(player().getComponent<physics::Rigidbody>()->isKinematic());
  EXPECT_LT(glm::distance(player().transform().position(), spawn.transform().position() + glm::vec3(0, 3, 0)), 0.5f);
  // The heading is taken from the spawn point's child, the same arrangement as at a checkpoint.
  // The limit of 0.999 allows about 5 degrees.
  EXPECT_GT(std::abs(glm::dot(player().transform().rotation(), spawn.child(0)->transform().rotation())), 0.999f);
}

TEST_F(RaceScene, AnOpponentKnockedOffTheRoadFallsIntoTheFallZoneAndComesBackThroughTheFallRule) {
  startRace(1);
  throughCountdown();
  engine::SceneObject& rival = *opponents()[0];
  auto& driver = *rival.getComponent<vehicle::AiDriver>();
  auto& handler = *rival.getComponent<EnemyReborn>();
  auto& body = *rival.getComponent<physics::Rigidbody>();
  // Beside the first straight, level with the road: nothing under it but the fall zone.
  const engine::Transform& spawn = object("AllEnemyPos1").child(0)->transform();
  moveTo(rival, spawn.position() + spawn.right() * -12.f + spawn.forward() * 20.f);
  bool held = false;
  // At most 240 frames, or 4 s. The zone's top is 15 m under the lowest road, some 1.75 s of free
  // fall at ordinary gravity, so the loop normally ends early.
  for (int frame = 0; frame < 240 && !held; ++frame) {
    frames(1);
    held = body.isKinematic();
  }
  ASSERT_TRUE(held) << "the fall zone caught it and holds it";
  EXPECT_EQ(driver.recoveries(), 0) << "the driver left the fall to the race";
  EXPECT_LT(rival.transform().position().y, spawn.position().y - 12.f) << "it fell all the way";

  frames(32);  // half a second later
  EXPECT_FALSE(body.isKinematic());
  // The rival may have been knocked off before any checkpoint, in which case this is null and its
  // spawn point counts. X, Y and Z on the handler hold the chosen place, 3 m up.
  const engine::SceneObject* last = handler.LastCheckPointCollected.get();
  const glm::vec3 back = (last ? last->transform().position() : spawn.position()) + glm::vec3(0.f, 3.f, 0.f);
  EXPECT_LT(glm::distance(glm::vec3(handler.X, handler.Y, handler.Z), back), 1e-3f);
  EXPECT_LT(glm::distance(rival.transform().position(), back), 1.f);
  EXPECT_EQ(driver.recoveries(), 0);
  // Three seconds of driving. The dot product counts only progress along the start direction, so
  // rolling sideways or dropping to the road does not pass.
  frames(180);
  EXPECT_GT(glm::dot(rival.transform().position() - back, spawn.forward()), 5.f) << "and races on from there";
}

TEST_F(RaceScene, AfterARespawnTheViewStartsAtTheCarInsteadOfSweepingUpFromBelowTheRoad) {
  startRace(1);
  throughCountdown();
  engine::SceneObject& camera = object(LivesCalculations::kMainCameraName);
  const glm::vec3 respawn = object("AllPositions").child(0)->transform().position() + glm::vec3(0, 3, 0);
  moveTo(player(), object("Level1/FallZone").child(0)->transform().position());
  auto& body = *player().getComponent<physics::Rigidbody>();
  frames(2);
  ASSERT_TRUE(body.isKinematic());
  // Held in the fall zone, the view follows the car down.
  while (body.isKinematic()) frames(1);
  EXPECT_LT(glm::distance(player().transform().position(), respawn), 0.5f);
  // Read on the first frame after the car is released, when a view left down in the fall zone
  // would be at its lowest.
  float lowest = camera.transform().position().y;
  // The fall zone is at least 15 m under the road, so a camera that started from there would break
  // the 9 m limit on the very first pass.
  for (int frame = 0; frame < 40; ++frame) {
    lowest = std::min(lowest, camera.transform().position().y);
    EXPECT_LT(glm::distance(camera.transform().position(), player().transform().position()), 9.f) << frame;
    frames(1);
  }
  EXPECT_GT(lowest, respawn.y - 0.5f) << "never below the car, let alone the road";
}

TEST_F(RaceScene, AnInstantFailVolumeLosesTheRace) {
  startRace(3);
  throughCountdown();
  // Looks the volume up by its path under the level, so this also holds the scene to the name
  // FailVolumes.
  engine::SceneObject* volumes = engine.findIncludingInactive("Level3/FailVolumes");
  ASSERT_TRUE(volumes && volumes->childCount() > 0) << "level 3 has an instant-fail volume";
  moveTo(player(), volumes->child(0)->transform().position());
  frames(3);
  EXPECT_TRUE(GPCState::isFail);
  EXPECT_EQ(panels(), "01000");
}

}  // namespace

namespace {

// A level whose file has a mistake does not start; the player lands back in the menu.
TEST(RaceSceneLevels, ABrokenLevelFileIsReportedAndTheRaceDoesNotStart) {
  testing_support::TempDir dir;
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk before the folder is scanned. Its second piece has an unknown type, and pieces are
  // counted from one in the message.
  std::ofstream(dir.path() / "01.json") << R"({"name": "Broken", "pieces": [{"type": "straight"}, {"type": "loop"}]})";
  engine::ManualClock clock;
  engine::Engine engine(clock);
  // Without the fixture nobody else clears the statics left by earlier tests.
  resetClassWideState();
  const GameAssets assets{RaceWorld::sharedClips(), levels::LevelRoster::scan(dir.path())};
  registerGameScenes(engine, assets);
  MainMenuControllerState::CurrentLevel = 1;
  // The capture has to exist before the load, because the mistake is reported while the scene is
  // being built.
  engine::LogCapture log;
  engine.loadSceneNow(scene_index::Race);
  EXPECT_TRUE(log.contains("01.json: piece 2: unknown type \"loop\"")) << (log.lines().empty() ? "" : log.lines()[0]);
  // The return to the menu is not finished inside loadSceneNow; it takes this one frame.
  clock.advance(1.0 / 60.0);
  engine.frame();
  EXPECT_EQ(engine.sceneIndex(), scene_index::Menu);
}

}  // namespace
