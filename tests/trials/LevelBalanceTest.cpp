// The balance races on a small level of their own: the table's header and a
// row with the level's name, its races and their shares.
#include "trials/LevelBalance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;

class LevelBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setMinimumLevel(engine::LogLevel::Warning); }
  // The minimum level is global to the process, so it is put back for tests that run afterwards.
  void TearDown() override { engine::Log::setMinimumLevel(engine::LogLevel::Info); }

  testing_support::TempDir folder;
  // Both streams keep growing over the runs of a test; the table is therefore copied out before
  // the second run.
  std::ostringstream out, errors;
};

TEST_F(LevelBalanceTest, SlowOpponentsOnAPlainLevelLoseEveryRaceAndStillFinish) {
  std::ofstream(folder.path() / "01.json") << R"({"name": "Flat Out", "opponentPace": 0.6, "pieces": [
      {"type": "straight", "length": 150}, {"type": "straight", "length": 100}]})";
  const levels::LevelRoster roster = levels::LevelRoster::scan(folder.path());
  // An empty list of numbers takes the whole roster. The four races are spread over the four cars,
  // one each, which is why every car shows 1/1 below.
  EXPECT_EQ(trials::LevelBalance::run(roster, {}, 4, 1, out, errors), 0) << errors.str();
  const std::string table = out.str();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(table.rfind(trials::LevelBalance::header(), 0), 0u);
  EXPECT_THAT(table, HasSubstr("    1  Flat Out                  4  100 %     0 %     0 %  (0)"));
  EXPECT_THAT(table, HasSubstr("100 % / 100 %"));
  EXPECT_THAT(table, HasSubstr("first places by car: Sprinter 1/1 Bruiser 1/1 Comet 1/1 Gecko 1/1"));

  // Asking for a level the roster lacks gives 2 and a message.
  EXPECT_EQ(trials::LevelBalance::run(roster, {2}, 4, 1, out, errors), 2);
  EXPECT_THAT(errors.str(), HasSubstr("there is no level 2"));
}

}  // namespace
