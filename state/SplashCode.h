#pragma once
// The splash scene's only behaviour: after `lenghtuin` seconds of game time it
// hands over to the menu. No input skips it.
#include "platform/engine/Component.h"

class SplashCode : public engine::Component {
 public:
  float lenghtuin = 2.f;  // seconds on screen

 protected:
  void onCreate() override;

 private:
  void NextScene();
};
