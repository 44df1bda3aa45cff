#pragma once
// The engine's sound: its pitch climbs with the car's speed, from idle at
// a standstill to about two and a half times that near top speed.
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"

namespace audio {
class AudioSource;
}

namespace vehicle {

class VehicleController;

class EngineNote : public engine::Component {
 public:
  static constexpr float kIdlePitch = 0.8f;
  static constexpr float kPitchPerKmh = 0.009f;
  static constexpr float kMaxPitch = 2.6f;

  engine::Weak<audio::AudioSource> source;

 protected:
  void onUpdate() override;

 private:
  engine::Neighbour<VehicleController> car_;
};

}  // namespace vehicle
