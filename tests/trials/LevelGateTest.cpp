// The level gate on small levels of its own: a broken file is refused before
// anything is driven, a plain level passes with a row per car, and a level
// that a car cannot finish, or whose respawn pose a hammer sweeps, fails
// naming the checkpoint and the reason.
#include "trials/LevelGate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// Offers two ways in: write and run go through level files and the roster as a whole run does,
// while parse supplies a single spec for verify.
class LevelGateTest : public ::testing::Test {
 protected:
  // The signs' colour sweep logs every frame.
  void SetUp() override { engine::Log::setMinimumLevel(engine::LogLevel::Warning); }
  void TearDown() override { engine::Log::setMinimumLevel(engine::LogLevel::Info); }

  void write(int level, const std::string& text) {
    // The roster's own naming is used so that the scan finds the file; level 2 becomes "02.json".
    std::ofstream(folder.path() / levels::LevelRoster::fileName(level)) << text;
  }
  int run(const std::vector<int>& numbers = {}) {
    // The folder is scanned afresh on each call, so files written since the last run count. An
    // empty list means all levels.
    return trials::LevelGate::run(levels::LevelRoster::scan(folder.path()), numbers, 1, out, errors);
  }
  static levels::LevelSpec parse(const std::string& text) {
    std::string error;
    auto spec = levels::parseLevel(text, "test.json", error);
    // A fatal assertion cannot be used in a function that returns a value, so a parse failure is
    // recorded and an empty spec goes back.
    EXPECT_TRUE(spec) << error;
    return spec ? *spec : levels::LevelSpec{};
  }

  testing_support::TempDir folder;
  std::ostringstream out, errors;
};

// The lengths add up to the 220 m expected in the table, and the single nitro entry to its one
// pickup.
const char* kStraight = R"({"name": "Flat Out", "pieces": [
  {"type": "straight", "length": 120}, {"type": "straight", "length": 100, "nitro": [0.5]}]})";

TEST_F(LevelGateTest, ABrokenFileIsRefusedWithThePieceAndTheProblemAndNothingIsDriven) {
  write(1, kStraight);
  write(2, R"({"name": "Bent", "pieces": [{"type": "straight"}, {"type": "curve", "radius": 40}]})");
  EXPECT_EQ(run(), 2);
  EXPECT_THAT(errors.str(), HasSubstr("02.json: piece 2 (curve): a curve needs a non-zero \"angle\""));
  // Level 1 is sound and still leaves no output, which shows that the files are all checked before
  // the first drive.
  EXPECT_EQ(out.str(), "");

  // The broken second file still counts towards the range named in the message.
  EXPECT_EQ(run({3}), 2);
  EXPECT_THAT(errors.str(), HasSubstr("there is no level 3 (the levels are 1 to 2)"));
}

TEST_F(LevelGateTest, APlainLevelPassesWithARowPerPlayerCar) {
  write(1, kStraight);
  EXPECT_EQ(run(), 0) << out.str();
  const std::string table = out.str();
  EXPECT_THAT(table, HasSubstr("level 1 \"Flat Out\": 220 m, 2 checkpoints, 1 nitro pickups"));
  for (const char* car : {"Sprinter", "Bruiser", "Comet", "Gecko"}) EXPECT_THAT(table, HasSubstr(car));
  EXPECT_THAT(table, HasSubstr("level 1: passed"));
}

TEST_F(LevelGateTest, AGapNoCarCanJumpFailsNamingTheCheckpointBeforeIt) {
  // verify works on the spec alone; the 5 is just the number to report, with no file behind it. No
  // piece is marked as a checkpoint, yet the failure is counted from checkpoint 1.
  const trials::LevelVerdict verdict = trials::LevelGate::verify(parse(R"({"name": "Too Far", "pieces": [
    {"type": "straight", "length": 150}, {"type": "gap", "length": 40, "rise": 6},
    {"type": "straight", "length": 80}]})"), 5);
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(verdict.problems.empty());
  EXPECT_THAT(verdict.problems.front(), HasSubstr("level 5, checkpoint 1: Sprinter fell off on the way to the finish"));
  EXPECT_THAT(verdict.table, HasSubstr("level 5: FAILED"));
}

TEST_F(LevelGateTest, AHammerSweepingTheRespawnPoseFailsNamingTheCheckpoint) {
  // The hammer stands on the piece that carries the checkpoint. That checkpoint is reported as
  // number 2, so one is counted ahead of it.
  const trials::LevelVerdict verdict = trials::LevelGate::verify(parse(R"({"name": "Knock", "pieces": [
    {"type": "straight", "length": 100},
    {"type": "straight", "length": 60, "checkpoint": true, "props": [{"type": "hammer", "at": 0, "side": 0.2}]},
    {"type": "straight", "length": 60}]})"), 7);
  // The complete text must match one entry, but other problems may be listed beside it.
  EXPECT_THAT(verdict.problems, ::testing::Contains("level 7, checkpoint 2: the respawn pose lies in the sweep of a hammer"));
}

}  // namespace
