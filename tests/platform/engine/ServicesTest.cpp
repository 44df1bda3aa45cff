/*
 * Follows one service type through an engine's lookup, from creation on first request to a lent
 * object that hides it, its return on withdrawal, and a fresh start in a second engine.
 */
#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace {

struct Volume {
  int level = 5;
};

TEST(ServicesTest, AProvidedServiceIsLentAndAnyOtherIsMadeOncePerEngine) {
  engine::ManualClock clock;
  // Declared outside the block so that it outlives the engine it is lent to.
  Volume lent{9};
  {
    engine::Engine first(clock);
    EXPECT_FALSE(first.services().has<Volume>());
    first.service<Volume>().level = 7;
    EXPECT_EQ(first.service<Volume>().level, 7) << "made on first use, then kept";
    first.services().provide(lent);
    EXPECT_EQ(&first.service<Volume>(), &lent) << "the app's own wins";
    first.services().withdraw<Volume>();
    EXPECT_EQ(first.service<Volume>().level, 7) << "back to the engine's own";
  }
  engine::Engine second(clock);
  EXPECT_EQ(second.service<Volume>().level, 5) << "a new engine starts from defaults";
  EXPECT_EQ(lent.level, 9);
}

}  // namespace
