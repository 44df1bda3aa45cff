#pragma once
// The advertising initialiser of a scene: sets the time scale to 1 whenever
// it is created and, once per run, initialises the SDK and asks the
// rewarded-video service for the first video. Its scene must register the
// service first.
#include <string>

#include "platform/engine/Component.h"
#include "state/adInitializeState.h"

class adInitialize : public engine::Component, public adInitializeState {
 public:
  std::string admobRewardedVideo;  // the rewarded-video unit

 protected:
  void onCreate() override;
};
