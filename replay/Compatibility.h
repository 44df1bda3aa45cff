#pragma once
// Whether a recording can be replayed by this build: the same game version
// (the physics and the race's rules may change between versions) and the same
// level file as it was raced on. Anything else would replay a different race.
#include <cstdint>
#include <string>

namespace replay {

struct Recording;

inline constexpr const char* kGameVersion = GD_GAME_VERSION;

// Empty when it can be replayed, else why not, in a sentence for the player.
// `levelCount` is how many levels this build has; `levelHash` the
// fingerprint of the recorded level's file as it is now.
std::string refusal(const Recording& recording, int levelCount, uint64_t levelHash);

}  // namespace replay
