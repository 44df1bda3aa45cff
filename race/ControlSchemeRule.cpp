#include "race/ControlSchemeRule.h"

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/vehicle/DrivingButtons.h"
#include "state/PrefKeys.h"

namespace race {
namespace {

using vehicle::DrivingButtons;

// The counter only ever counts up; past the largest value it wraps round
// like the 32-bit number it is, instead of overflowing.
int32_t nextCounter(int32_t counter) { return static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u); }

// Always 0..2, so a counter that started from a negative stored value still
// stores a scheme the game knows.
int32_t schemeOf(int32_t counter) {
  return (counter % DrivingButtons::kSchemeCount + DrivingButtons::kSchemeCount) % DrivingButtons::kSchemeCount;
}

}  // namespace

void loadControlScheme(DrivingButtons& controls) {
  engine::PreferenceStore& prefs = controls.engine().prefs();
  controls.setSchemeCounter(prefs.getInt(prefkeys::kVehicleControl, 0));
  controls.switches().apply(prefs.getInt(prefkeys::kVehicleControl, 0));
}

void changeControlScheme(DrivingButtons& controls) {
  controls.setSchemeCounter(nextCounter(controls.schemeCounter()));
  const int32_t scheme = schemeOf(controls.schemeCounter());
  controls.engine().prefs().setInt(prefkeys::kVehicleControl, scheme);
  controls.switches().apply(scheme);
}

}  // namespace race
