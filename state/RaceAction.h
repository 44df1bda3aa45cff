#pragma once
// The player's actions in a race that change how it goes: the nitro button
// pressed and let go, the car put back on its wheels, the pause and its end,
// the continue a rewarded video earns, and leaving for the menu (Home, Next:
// the race runs on at full pace until the menu loads). Recordings keep the
// first six by number and end where the player leaves.
#include <cstdint>

enum class RaceAction : uint8_t { Boost, NotBoost, Reset, Pause, Resume, Continue, Leave };
inline constexpr uint8_t kRaceActionCount = 6;  // those a replay takes again
