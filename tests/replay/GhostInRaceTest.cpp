// The ghost in the real race: a won race becomes the level's best run, and
// the next race on the level shows it when the Ghost setting is on.
#include <gtest/gtest.h>

#include "replay/GhostCar.h"
#include "state/GhostSetting.h"
#include "tests/replay/ReplayWorld.h"

namespace {

class GhostInRace : public ReplayWorld {
 protected:
  // Level 1 on autopilot to the win panel; the race is kept when its scene goes.
  void winLevel1() {
    startRace(1);
    ASSERT_EQ(race::setAutopilot(engine, true), "");
    for (int frame = 0; frame < 120 * 60 && !active("WinPanel"); ++frame) frames(1);
    ASSERT_TRUE(active("WinPanel"));
    endRace();
    ASSERT_TRUE(control().bestRunPoses(1));
  }
};

TEST_F(GhostInRace, TheNextRaceShowsTheBestRunAsAGhostUnlessTheSettingIsOff) {
  EXPECT_TRUE(ghost_setting::on(engine.prefs())) << "on by default";
  startRace(1);
  EXPECT_EQ(engine.findIncludingInactive("Ghost"), nullptr) << "no best run yet";
  endRace();
  winLevel1();

  startRace(1);
  engine::SceneObject* ghost = engine.findIncludingInactive("Ghost");
  ASSERT_TRUE(ghost);
  const replay::PoseTrack& track = ghost->getComponent<replay::GhostCar>()->track();
  EXPECT_EQ(track.poses().size(), control().bestRunPoses(1)->poses().size());
  throughCountdown();
  frames(6 * 60);
  EXPECT_TRUE(ghost->activeSelf());
  EXPECT_GT(glm::distance(ghost->transform().position(), track.poses().front().position), 20.f)
      << "it drives off along its run";
  endRace();

  ghost_setting::set(engine.prefs(), false);
  startRace(1);
  EXPECT_EQ(engine.findIncludingInactive("Ghost"), nullptr) << "the setting is off";
}

TEST_F(GhostInRace, AReplayShowsNoGhost) {
  winLevel1();
  startRace(1);
  frames(30);
  const auto race = endRace();
  control().requestReplay(race);
  engine.loadSceneNow(scene_index::Race);
  frames(2);
  ASSERT_TRUE(control().running());
  engine::SceneObject* ghost = engine.findIncludingInactive("Ghost");
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->activeSelf());
}

}  // namespace
