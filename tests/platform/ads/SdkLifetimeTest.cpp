#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/ads/SdkWorld.h"

namespace {

using ads_test::Events;

class SdkLifetimeTest : public ads_test::SdkTest {};

// The app destroys the SDK before the engine, whatever the video is doing:
// the thread is joined, no event is raised from then on, the stand-in goes,
// and the engine runs on.
TEST_F(SdkLifetimeTest, DestroyingTheSdkMidwayRaisesNothingMoreAndLeavesNoStandIn) {
  struct Case {
    const char* name;
    std::function<void()> reach;
    Events before;
  };
  const std::vector<Case> cases = {
      {"loading", [this] { load(); frames(30); }, {}},
      {"loaded", [this] { loadToTheEnd(); }, {"loaded"}},
      {"showing", [this] { loadToTheEnd(); video().show(); frames(30); }, {"loaded", "opening", "started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeSdk();
    c.reach();
    EXPECT_EQ(events.take(), c.before);
    sdk.reset();
    EXPECT_EQ(standIn(), nullptr);
    frames(600);
    EXPECT_TRUE(events.take().empty());
  }
}

}  // namespace
