#pragma once
// The finish line's count, read by the race controller for stars and placing.
#include <cstdint>

struct CompleteColliderState {
  static inline int32_t PositionGot = 0;     // opponents that crossed the finish before the player
  static inline int32_t NormalPosition = 0;  // the placing shown on the win panel
};
