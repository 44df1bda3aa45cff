#include "race/TiltSteering.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Tilt.h"
#include "state/Settings.h"

void TiltSteering::onStart() {
  engine().service<input::Input>().setTiltSensitivity(input::Tilt::kDefaultSensitivity *
                                                      engine().service<Settings>().tiltSensitivity);
}

void TiltSteering::Centre() {
  engine().service<input::Input>().centreTilt();
}
