#pragma once
// A small world for the rewards: an engine on a manual clock with the fake
// SDK provided, and scenes made of the service, an initialiser, a coin
// credit on a text, and a coins and a continue button.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsIncrementalScript.h"
#include "rewards/MyAdsManager.h"
#include "rewards/WatchVideoBtn.h"
#include "rewards/adInitialize.h"
#include "state/ClassWideRegister.h"
#include "tests/rewards/FakeAdvertising.h"

class RewardsWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  RewardsWorld() {
    resetClassWideState();
    engine.services().provide<ads::RewardedVideoSdk>(sdk);
    for (int index : {0, 1})
      engine.registerScene(index, "rewards", [this](engine::Scene& scene) { build(scene); });
  }
  ~RewardsWorld() override { resetClassWideState(); }

  void build(engine::Scene& scene) {
    if (withService) scene.createObject("MyAdsManager").addComponent<MyAdsManager>();
    scene.createObject("adInitialize").addComponent<adInitialize>().admobRewardedVideo = "unit-7";
    engine::SceneObject& label = scene.createObject("Coins");
    coins = &label.addComponent<ui::Text>();
    engine::SceneObject& credit = scene.createObject("CoinsIncrementalScript");
    credit.addComponent<CoinsIncrementalScript>().coinsFiled = coins;
    coinsButton = &watchButton(scene, "CoinsButton", "Free coins", true);
    continueButton = &watchButton(scene, "ContinueButton", "Continue", false);
  }
  WatchVideoBtn& watchButton(engine::Scene& scene, const char* name, const char* label, bool forCoins) {
    engine::SceneObject& object = scene.createObject(name);
    object.addComponent<ui::Button>();
    object.createChild("Text").addComponent<ui::Text>().setText(label);
    auto& watch = object.addComponent<WatchVideoBtn>();
    watch.isForCoins = forCoins;
    return watch;
  }

  void load(int index = 0) { engine.loadSceneNow(index); }
  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.advance(kFrame);
      engine.frame();
    }
  }
  std::string label(const WatchVideoBtn& button) {
    return button.object().child(0)->getComponent<ui::Text>()->text();
  }
  int32_t balance() { return engine.prefs().getInt("TotalXp", 0); }
  // A video ready, watched to the end from `button`, its events handed over, the count run out.
  void watch(WatchVideoBtn& button) {
    sdk.video.finishLoading();
    frames(2);
    button.WatchRewardedVideo();
    sdk.video.watchToTheEnd();
    frames(130);
  }

  bool withService = true;
  FakeAdvertising sdk;
  engine::ManualClock clock;
  engine::Engine engine{clock, 1};
  ui::Text* coins = nullptr;
  WatchVideoBtn* coinsButton = nullptr;
  WatchVideoBtn* continueButton = nullptr;
};
