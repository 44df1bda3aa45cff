#pragma once
// A message that shows for a few seconds each time its object is switched
// on, then switches the object off again.
#include "platform/engine/Component.h"

class TimedNotice : public engine::Component {
 public:
  float seconds = 3.f;

 protected:
  void onEnable() override;
};
