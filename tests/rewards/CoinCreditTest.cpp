/*
 * Checks a coin credit on two sides that move at different speeds: the stored balance, which is
 * complete as soon as the call returns, and the text, which counts up to it over the following
 * frames. Each test loads a scene first, because the credit is reached through an instance the
 * scene supplies. Time passes only through frames() on the manual clock, so the number of frames
 * run decides how far a count gets.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/rewards/RewardsWorld.h"

namespace {

struct CountCase {
  int32_t amount;
  size_t steps;
};

class CoinCount : public RewardsWorld, public ::testing::WithParamInterface<CountCase> {};

// The text changes once per resumption and stops on the new balance; the
// store holds the start plus the amount from the moment of the call.
TEST_P(CoinCount, StepsByTheAmountAndStopsOnTheNewBalance) {
  load();
  engine.prefs().setInt("TotalXp", 7);
  CoinsIncrementalScript::Instance()->IncreaseCoinsByAmount(GetParam().amount);
  EXPECT_EQ(coins->text(), "") << "the call itself shows nothing";
  EXPECT_EQ(balance(), 7 + GetParam().amount);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 300; ++frame) {
    frames(1);
    if (!coins->text().empty() && (shown.empty() || shown.back() != coins->text())) shown.push_back(coins->text());
  }
  EXPECT_EQ(shown.size(), GetParam().steps);
  EXPECT_EQ(shown.back(), std::to_string(7 + GetParam().amount));
}

// A hundred coins in 100 texts is one a step; 250 in 5 and 4000 in 80 are 50 a step. 4001 in 9
// fits eight steps of 500 and a last one of 1.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinCount,
                         ::testing::Values(CountCase{100, 100}, CountCase{250, 5}, CountCase{4000, 80},
                                           CountCase{4001, 9}));

// Only 30 of the 100 coins fit under the int32_t maximum; a plain sum would overflow by 70.
TEST_F(RewardsWorld, ACreditNearTheTopOfTheBalanceStopsThere) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  load();
  engine.prefs().setInt("TotalXp", kTop - 30);
  CoinsIncrementalScript::Instance()->IncreaseCoinsByAmount(100);
  EXPECT_EQ(balance(), kTop);
  frames(100);
  EXPECT_EQ(coins->text(), std::to_string(kTop));
}

// A hundred frames are about 1.67 s on the clock but under 2 ms of scaled time, so a count that
// waited on game time would barely start.
TEST_F(RewardsWorld, TheCountRunsAtFullPaceOnAnAlmostStoppedGame) {
  load();
  engine.time().setTimeScale(0.001f);
  CoinsIncrementalScript::Instance()->IncreaseCoinsByAmount(100);
  frames(100);
  EXPECT_EQ(coins->text(), "100");
}

TEST_F(RewardsWorld, NoCreditIsLostToASceneChangeOrOverwritesAnotherChange) {
  load();
  engine.prefs().setInt("TotalXp", 1000);
  CoinsIncrementalScript::Instance()->IncreaseCoinsByAmount(100);
  frames(10);
  // A count that wrote its own steps to the store would undo this purchase.
  engine.prefs().setInt("TotalXp", engine.prefs().getInt("TotalXp", 0) - 100);  // a colour bought meanwhile
  frames(120);
  EXPECT_EQ(balance(), 1000) << "+100 and -100, whatever the count shows";

  CoinsIncrementalScript::Instance()->IncreaseCoinsByAmount(100);
  frames(10);
  load(1);  // the count's scene goes
  frames(5);
  EXPECT_EQ(balance(), 1100);
  EXPECT_NE(CoinsIncrementalScript::Instance(), nullptr) << "the new scene's credit took over";
}

}  // namespace
