#pragma once
// The race's rules inside the driving controls for the steering scheme kept
// under "VehicleControl" (0 buttons, 1 tilt, 2 wheel): the controls take it
// when they start, and each change steps to the next scheme and stores it at
// once. A stored value the controls do not know leaves the steering as it was.
namespace vehicle {
class DrivingButtons;
}

namespace race {

void loadControlScheme(vehicle::DrivingButtons& controls);
void changeControlScheme(vehicle::DrivingButtons& controls);

}  // namespace race
