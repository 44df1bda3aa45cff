/*
 * Attaches the reward components to scene objects and gives them their settings. These components
 * look up their button, label and audio source on their own object or its first child, so what is
 * put on which object, and in what order, matters here.
 */
#include "scenes/RewardParts.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "rewards/CoinsIncrementalScript.h"
#include "rewards/MyAdsManager.h"
#include "rewards/WatchVideoBtn.h"
#include "rewards/adInitialize.h"
#include "state/Settings.h"

namespace reward_parts {

void addAdService(engine::Scene& scene) { scene.createObject("MyAdsManager").addComponent<MyAdsManager>(); }

void addAdInitializer(engine::Scene& scene) {
  scene.createObject("adInitialize").addComponent<adInitialize>().admobRewardedVideo =
      scene.engine().service<Settings>().rewardedVideoUnitId;
}

void watchVideoButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                      const uibuild::Place& place, bool forCoins) {
  // The click is left empty because WatchVideoBtn sets its own on the button that shares its
  // object.
  ui::Button& button = uibuild::button(parent, name, label, place, {}, glm::vec4(0.3f, 0.85f, 0.45f, 1.f));
  button.object().addComponent<WatchVideoBtn>().isForCoins = forCoins;
}

void addCoinCredit(engine::Scene& scene, ui::Text& counted, const audio::ClipLibrary& clips) {
  engine::SceneObject& credit = scene.createObject("CoinsIncrementalScript");
  // Added before the coin script, whose onCreate looks for the source on the same object. The
  // sound loops because counts differ in length; the script stops it at the end.
  credit.addComponent<audio::AudioSource>(
      audio::AudioSource::Settings{.clip = clips.coinTick(), .voice = {.volume = 0.5f, .loop = true}});
  credit.addComponent<CoinsIncrementalScript>().coinsFiled = &counted;
}

}  // namespace reward_parts
