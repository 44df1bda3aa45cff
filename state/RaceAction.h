#pragma once
// The player's actions in a race that change how it goes: the nitro button
// pressed and let go, the car put back on its wheels, the pause and its end,
// and the continue a rewarded video earns. Recordings keep them by number.
#include <cstdint>

enum class RaceAction : uint8_t { Boost, NotBoost, Reset, Pause, Resume, Continue };
inline constexpr uint8_t kRaceActionCount = 6;
