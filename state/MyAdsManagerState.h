#pragma once
// The rewarded-video service registration. Held as a Lifetime handle so this
// layer needs no rewards header; the rewards layer casts it to its own type.
#include "platform/engine/Weak.h"

struct MyAdsManagerState {
  static inline engine::Weak<engine::Lifetime> instance;  // the one service object of the app
};
