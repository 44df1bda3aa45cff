/*
 * Checks the seeded random generator: equal seeds give equal sequences, the raw output and the
 * draws made from it are fixed numbers, and integer and float draws keep to their half-open
 * ranges. Fixed seeds make each statistical check give the same result on every run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace {

// Takes the generator by reference, so each call continues where the last one stopped.
std::vector<int32_t> draws(engine::Random& random, int count, int32_t min, int32_t max) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.range(min, max));
  return values;
}

TEST(RandomTest, ASeedAlwaysGivesTheSameSequence) {
  engine::Random first(2024), second(2024), other(2025);
  const std::vector<int32_t> sequence = draws(first, 50, 0, 1000);
  EXPECT_EQ(draws(second, 50, 0, 1000), sequence);
  EXPECT_NE(draws(other, 50, 0, 1000), sequence);

  first.setSeed(2024);
  EXPECT_EQ(draws(first, 50, 0, 1000), sequence) << "reseeding starts the sequence again";
}

TEST(RandomTest, TheGeneratorIsPinnedSoReplaysStayValid) {
  // xoshiro256** seeded through splitmix64 from 1, worked out independently.
  engine::Random random(1);
  EXPECT_EQ(random.next(), 0xb3f2af6d0fc710c5ULL);
  EXPECT_EQ(random.next(), 0x853b559647364ceaULL);
  EXPECT_EQ(random.next(), 0x92f89756082a4514ULL);
  // Starts over after the three raw draws. The list below also pins how `range` turns raw output
  // into bounded numbers.
  random.setSeed(1);
  EXPECT_EQ(draws(random, 8, 0, 100), (std::vector<int32_t>{57, 22, 0, 83, 71, 62, 86, 29}));
}

TEST(RandomTest, ARangeIsHalfOpenAndReachesEveryValueInIt) {
  struct RangeCase {
    int32_t min, max;
  };
  const std::vector<RangeCase> cases = {
      {0, 1}, {0, 3}, {-3, 2}, {1000, 1010}, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
  };
  engine::Random random(7);
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int32_t> seen;
    for (int32_t v : draws(random, 10000, c.min, c.max)) {
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Widened first, because the full int32 range spans 4294967295 and would overflow an int32.
    const int64_t span = static_cast<int64_t>(c.max) - c.min;
    // Full coverage is asked of small ranges only; 10000 draws can't reach every value of the
    // widest.
    if (span <= 20) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), span);
    }
  }
}

TEST(RandomTest, AnEmptyRangeGivesItsMinimum) {
  engine::Random random(7);
  EXPECT_EQ(random.range(5, 5), 5);
  // Reversed bounds count as empty too, so the result 5 lies above the given maximum of 3.
  EXPECT_EQ(random.range(5, 3), 5);
}

TEST(RandomTest, ValuesLieInTheUnitIntervalWithoutReachingOne) {
  engine::Random random(3);
  // Each starts at the opposite end, so the first draw replaces both.
  float lowest = 1.f, highest = 0.f;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.value();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_GE(lowest, 0.f);
  EXPECT_LT(lowest, 0.001f);
  // A fraction very close to one would round up to exactly 1 as a float, which this rules out for
  // these draws.
  EXPECT_LT(highest, 1.f);
  EXPECT_GT(highest, 0.999f);
}

}  // namespace
