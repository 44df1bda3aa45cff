/*
 * Pays coins into the stored balance, then runs the text up to it. IncreaseCoinsByAmount notes the
 * amount and starts rewardedAdding, which saves the new total before its first wait; after that
 * the routine only changes the text and the sound.
 */
#include "rewards/CoinsIncrementalScript.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "state/Counters.h"
#include "state/PrefKeys.h"

CoinsIncrementalScript* CoinsIncrementalScript::Instance() {
  return static_cast<CoinsIncrementalScript*>(instance.get());
}

int32_t CoinsIncrementalScript::stepFor(int32_t amount) {
  if (amount > 4000) return 500;
  // The jump in step size keeps counts short: 200 coins take 200 steps, but 201 take five.
  if (amount > 200) return 50;
  return 1;
}

void CoinsIncrementalScript::onCreate() {
  if (!Instance()) instance.reset(this);
  myAudioSource = object().getComponent<audio::AudioSource>();
}

void CoinsIncrementalScript::IncreaseCoinsByAmount(int coinsToIncrease) {
  incrementalCoins = coinsToIncrease;
  startRoutine(rewardedAdding());
}

engine::Routine CoinsIncrementalScript::rewardedAdding() {
  if (myAudioSource) myAudioSource->play();
  engine::PreferenceStore& prefs = engine().prefs();
  int32_t coins = prefs.getInt(prefkeys::kTotalXp, 0);
  const int32_t targetCoins = counters::add(coins, incrementalCoins);
  const int32_t increment = stepFor(incrementalCoins);
  prefs.setInt(prefkeys::kTotalXp, targetCoins);
  while (coins < targetCoins) {
    co_await engine::WaitReal{kStepWait};
    // The min trims the last step: 230 coins go up by 50, so the fifth step ends at 230 above the
    // old balance, not 250.
    coins = std::min(counters::add(coins, increment), targetCoins);
    if (coinsFiled) coinsFiled->setText(std::to_string(coins));
  }
  if (myAudioSource) myAudioSource->stop();
}
