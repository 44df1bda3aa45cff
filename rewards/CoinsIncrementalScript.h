#pragma once
// The coin credit of a scene: adds coins to the balance "TotalXp" with a
// visible count, a text running up from the old balance to the new one while
// a sound plays. The first one created in a scene registers itself, and the
// rewarded-video service credits its coins through it.
//
// The coins reach the store at once and only the text counts up, so a credit
// is never lost to a scene change in mid-count, nor does its end undo a win
// or a purchase made while it counted.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "state/CoinsIncrementalScriptState.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}

class CoinsIncrementalScript : public engine::Component, public CoinsIncrementalScriptState {
 public:
  // Real seconds between two steps of the count.
  static constexpr double kStepWait = 0.005;

  // The registered coin credit, or nullptr once its scene is gone.
  static CoinsIncrementalScript* Instance();
  // The step of a count of `amount` coins: 1 up to 200, 50 up to 4000, 500 beyond.
  static int32_t stepFor(int32_t amount);

  ui::Text* coinsFiled = nullptr;
  audio::AudioSource* myAudioSource = nullptr;
  int32_t incrementalCoins = 0;

  void IncreaseCoinsByAmount(int coinsToIncrease);

 protected:
  void onCreate() override;

 private:
  engine::Routine rewardedAdding();
};
