/*
 * Checks how the stored "VehicleControl" value selects a steering scheme and how a change moves on
 * to the next. start() prepares the preference and the switches, then builds the controls with the
 * race's load and change hooks and runs one frame so the load takes place. The preference store
 * and the steering switches belong to the engine, so tests and controls see the same state.
 */
#include <cstdint>
#include <limits>
#include <optional>

#include "RaceScene.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/vehicle/DrivingButtons.h"
#include "race/ControlSchemeRule.h"

namespace race_test {
namespace {

using vehicle::DrivingButtons;

struct Switches {
  bool tilt;
  bool wheel;
};
constexpr Switches kButtons{false, false};
constexpr Switches kTilt{true, false};
constexpr Switches kWheel{false, true};

// The race's driving controls, started with "VehicleControl" as given and the
// steering switches as an earlier scene left them.
class ControlScheme : public RaceScene {
 protected:
  vehicle::SteeringSwitches& switches() { return engine.service<vehicle::SteeringSwitches>(); }

  DrivingButtons& start(std::optional<int32_t> stored, Switches before) {
    // Must come before the first frame, in which the stored value is read. With nullopt the key is
    // left unset, and the load then counts from 0.
    if (stored) engine.prefs().setInt("VehicleControl", *stored);
    switches().tiltSteering = before.tilt;
    switches().steeringWheel = before.wheel;
    build([this](engine::Scene& s) {
      controls = &s.createObject("HUD").addComponent<DrivingButtons>();
      controls->schemeLoad = race::loadControlScheme;
      controls->schemeChange = race::changeControlScheme;
    });
    frames(1);
    return *controls;
  }
  void expectSwitches(Switches expected, const char* when) {
    EXPECT_EQ(switches().tiltSteering, expected.tilt) << when;
    EXPECT_EQ(switches().steeringWheel, expected.wheel) << when;
  }

  DrivingButtons* controls = nullptr;
};

// One row follows a single load and a single change: the state before, the counter and switches
// after the load, then the stored value and switches after the change.
struct SchemeCase {
  std::optional<int32_t> stored;
  Switches before;
  int32_t counter;  // after the load
  Switches loaded;
  int32_t storedByChange;
  Switches changed;
};

class SchemeChange : public ControlScheme, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SchemeChange, LoadsTheStoredSchemeAndAChangeStoresTheNextOne) {
  const SchemeCase& c = GetParam();
  DrivingButtons& buttons = start(c.stored, c.before);
  EXPECT_EQ(buttons.schemeCounter(), c.counter);
  expectSwitches(c.loaded, "after the load");
  buttons.changeScheme();
  // The fallback -100 is a value no case expects, so a change that stored nothing fails here.
  EXPECT_EQ(engine.prefs().getInt("VehicleControl", -100), c.storedByChange);
  expectSwitches(c.changed, "after the change");
}

// One more than this wraps to -2147483648, whose remainder by 3, brought into 0 to 2, is 1.
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// Values the controls do not know leave the switches as they were until the change,
// which always stores a scheme they know (a counter past the largest value wraps round).
INSTANTIATE_TEST_SUITE_P(Stored, SchemeChange,
                         ::testing::Values(SchemeCase{std::nullopt, kWheel, 0, kButtons, 1, kTilt},
                                           SchemeCase{1, kButtons, 1, kTilt, 2, kWheel},
                                           SchemeCase{2, kButtons, 2, kWheel, 0, kButtons},
                                           SchemeCase{7, kTilt, 7, kTilt, 2, kWheel},
                                           SchemeCase{-5, kWheel, -5, kWheel, 2, kWheel},
                                           SchemeCase{-4, kTilt, -4, kTilt, 0, kButtons},
                                           SchemeCase{kLargest, kWheel, kLargest, kWheel, 1, kTilt}));

// The counter itself is not reduced: from 2 it runs 3, 4, 5, 6, and the stored scheme is its
// remainder by 3, giving 0, 1, 2, 0. The negative rows above fit the same rule, as -5 becomes -4
// and stores 2.
TEST_F(ControlScheme, RepeatedChangesCycleFromTheStoredSchemeWhileTheCounterCountsUp) {
  DrivingButtons& buttons = start(2, kButtons);
  for (const int32_t expected : {0, 1, 2, 0}) {
    buttons.changeScheme();
    EXPECT_EQ(engine.prefs().getInt("VehicleControl", -1), expected);
  }
  EXPECT_EQ(buttons.schemeCounter(), 6);
}

}  // namespace
}  // namespace race_test
