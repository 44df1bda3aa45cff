#pragma once
// Tilt steering's two player settings: the sensitivity from the settings file,
// handed to the input when the race starts (1 is the input's own, 2 reaches
// full lock with half the lean), and the "centre tilt here" button, which
// makes the way the device is held now straight ahead.
#include "platform/engine/Component.h"

class TiltSteering : public engine::Component {
 public:
  void Centre();

 protected:
  void onStart() override;
};
