#pragma once
// The start countdown: while its object is on, the game runs at a time scale
// of 0.001 and the driving controls are hidden; "3", "2", "1", "GO" tick by
// on real time with beeps, and at the end the race is on.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

namespace audio {
class AudioSource;
}
namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}

class testingAn : public engine::Component {
 public:
  static constexpr double kDigitSeconds = 0.8;
  static constexpr double kGoSeconds = 0.5;
  static constexpr float kCountdownTimeScale = 0.001f;

  engine::Weak<engine::SceneObject> ControlsCanvas;
  // The countdown's look and sound (scene data).
  engine::Weak<ui::Text> Digits;
  engine::Weak<audio::AudioSource> Beep;
  engine::Weak<audio::AudioSource> GoBeep;

  // The animation's end: the race starts.
  void OnEnding();

 protected:
  void onEnable() override;

 private:
  engine::Routine animate();
  void show(const char* text, audio::AudioSource* sound);
};
