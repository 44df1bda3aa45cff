#pragma once
// The coin-credit registration. Held as a Lifetime handle so this layer needs
// no rewards header; the rewards layer casts it to its own type. The handle
// notices when the scene that owned the object is unloaded.
#include "platform/engine/Weak.h"

struct CoinsIncrementalScriptState {
  static inline engine::Weak<engine::Lifetime> instance;  // the coin credit of the current scene
};
