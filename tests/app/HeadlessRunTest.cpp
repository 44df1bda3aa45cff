/*
 * Drives a GameRun by hand, with a ManualClock and no window, and checks that its time adds up.
 * Each turn of a loop moves the clock on by one frame length and then calls frame(), so the game's
 * clock moves only as the test tells it. One test compares real, game and physics time after ten
 * frames, the other reads back the statistics file once the run has finished.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "app/Options.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Font.h"
#include "state/Settings.h"
#include "tests/support/TempDir.h"

namespace {

// A headless frame is as long as --frame-time says, and all of it is played:
// every physics step its time holds runs, however long the frame.
TEST(HeadlessRun, LongFramesRunEveryStepTheirTimeHolds) {
  std::string error;
  const std::unique_ptr<ui::Font> font = ui::Font::load(ui::Font::kDefaultFile, error);
  ASSERT_TRUE(font) << error;
  const testing_support::TempDir prefs;
  // A limit on frame length or on steps per frame would show up in the longer cases as lost time.
  for (const double frameTime : {1.0 / 60.0, 0.2, 0.5, 1.0}) {
    SCOPED_TRACE(frameTime);
    Options options;
    options.headless = true;
    options.frameTime = frameTime;
    options.prefsDir = prefs.path();
    engine::ManualClock clock;
    const std::unique_ptr<GameRun> run = GameRun::create(options, Settings{}, clock, 1, *font, error);
    ASSERT_TRUE(run) << error;
    run->start();
    for (int frame = 0; frame < 10; ++frame) {
      // The clock moves before frame(); the other way round the first frame would see no time pass
      // and the total would fall short of 10 * frameTime.
      clock.advance(options.frameTime);
      run->frame();
    }
    const engine::Time& time = run->engine().time();
    EXPECT_NEAR(time.realTime(), 10 * frameTime, 1e-9);
    // The splash runs at full speed: game time is real time, and the steps keep up with it.
    EXPECT_NEAR(time.time(), time.realTime(), 1e-9);
    // Physics moves in whole steps, so it may differ from game time by the part of a step left
    // over.
    EXPECT_NEAR(time.physicsTime(), time.time(), engine::Time::kFixedStep);
    run->finish();
  }
}

TEST(HeadlessRun, FrameStatisticsListEveryFrameAndSumThemUp) {
  std::string error;
  const std::unique_ptr<ui::Font> font = ui::Font::load(ui::Font::kDefaultFile, error);
  ASSERT_TRUE(font) << error;
  const testing_support::TempDir folder;
  Options options;
  options.headless = true;
  options.prefsDir = folder.path();
  options.frameStats = folder.path() / "frames.json";
  engine::ManualClock clock;
  const std::unique_ptr<GameRun> run = GameRun::create(options, Settings{}, clock, 1, *font, error);
  ASSERT_TRUE(run) << error;
  run->start();
  for (int frame = 0; frame < 30; ++frame) {
    clock.advance(options.frameTime);
    run->frame();
  }
  // The statistics are read only after finish() has returned 0, when the run has nothing more to
  // add.
  EXPECT_EQ(run->finish(), 0);

  std::ifstream in(*options.frameStats);
  const nlohmann::json stats = nlohmann::json::parse(in);
  EXPECT_EQ(stats["frames"], 30);
  ASSERT_EQ(stats["frameMs"].size(), 30u);
  double sum = 0.0;
  for (double ms : stats["frameMs"]) sum += ms;
  EXPECT_NEAR(stats["wallSeconds"].get<double>(), sum / 1e3, 1e-9);
  // 30 frames of the default length make 0.5 s, which also pins that default to 1/60 s.
  EXPECT_NEAR(stats["gameSeconds"].get<double>(), 0.5, 1e-9);
  ASSERT_EQ(stats["gameMs"].size(), 30u);
  for (double ms : stats["gameMs"]) EXPECT_NEAR(ms, options.frameTime * 1e3, 1e-6) << "each frame runs its own length";
  EXPECT_LE(stats["medianMs"].get<double>(), stats["p95Ms"].get<double>());
  EXPECT_LE(stats["p95Ms"].get<double>(), stats["worstMs"].get<double>());
  EXPECT_GE(stats["firstFrameSeconds"].get<double>(), stats["frameMs"][0].get<double>() / 1e3);
  EXPECT_EQ(stats["drawCalls"], 0) << "nothing is drawn headless";
}

}  // namespace
