// The race's mini-map looks down from at most 350 m, and from 2000 m on
// level 9, the marathon, whose loop is too big for less.
#include <gtest/gtest.h>

#include "platform/minimap/MiniMap.h"
#include "tests/scenes/RaceWorld.h"

namespace {

using MiniMapCeiling = RaceWorld;

TEST_F(MiniMapCeiling, TwoThousandOnLevelNineAndThreeHundredAndFiftyElsewhere) {
  for (const auto& [level, ceiling] : {std::pair{8, 350.f}, std::pair{9, 2000.f}, std::pair{10, 350.f}}) {
    startRace(level);
    frames(2);
    const auto* map = engine.findComponent<minimap::MiniMap>();
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->maxCameraHeight(), ceiling) << "level " << level;
    EXPECT_EQ(map->target(), &player()) << "level " << level;
  }
}

}  // namespace
