#include "race/TiltSteering.h"

#include "platform/input/Input.h"
#include "platform/input/Tilt.h"
#include "state/Settings.h"

void TiltSteering::onStart() {
  if (input::Input* in = input::Input::current())
    in->setTiltSensitivity(input::Tilt::kDefaultSensitivity * Settings::current().tiltSensitivity);
}

void TiltSteering::Centre() {
  if (input::Input* in = input::Input::current()) in->centreTilt();
}
