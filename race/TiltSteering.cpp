/*
 * Hands the saved sensitivity, a multiplier on the input's default, to the input service once at
 * start, and passes centring requests to the same service.
 */
#include "race/TiltSteering.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Tilt.h"
#include "state/Settings.h"

// The settings file refuses what the tilt would clamp.
static_assert(Settings::kMinTiltSensitivity * input::Tilt::kDefaultSensitivity == input::Tilt::kMinSensitivity);
// These compare exactly, so changing a limit or the default on one side stops the build until the
// other side agrees.
static_assert(Settings::kMaxTiltSensitivity * input::Tilt::kDefaultSensitivity == input::Tilt::kMaxSensitivity);

void TiltSteering::onStart() {
  engine().service<input::Input>().setTiltSensitivity(input::Tilt::kDefaultSensitivity *
                                                      engine().service<Settings>().tiltSensitivity);
}

void TiltSteering::Centre() {
  engine().service<input::Input>().centreTilt();
}
