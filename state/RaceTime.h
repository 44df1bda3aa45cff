#pragma once
// How the game writes a race time: minutes, seconds and tenths ("1:02.3"),
// on the HUD, the end panels and the replay's time bar alike.
#include <string>

namespace race_time {

std::string format(float seconds);
// The tenths a time shows as: two times that give the same are written alike.
long tenths(float seconds);

}  // namespace race_time
