#pragma once
// The opponents' drawn names.
#include <cstdint>

struct CompetatorsState {
  static inline int32_t nameRandom1 = 0;  // index of the first opponent's name
  static inline int32_t nameRandom2 = 0;  // index of the second opponent's name
};
