#pragma once
// The player's counters (the coin balance, nitro charges) are 32-bit values in
// the preference store. Adding to one stops at the top of the range instead of
// wrapping round to a negative balance.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace counters {

inline int32_t add(int32_t value, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace counters
