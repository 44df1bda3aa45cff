#pragma once
// An advertising SDK for the rewards' tests: every event is raised from a
// thread of its own, as a real SDK's are, when the test says so.
#include <string>
#include <thread>

#include "platform/ads/RewardedVideoSdk.h"

class FakeVideo : public ads::RewardedVideo {
 public:
  void load(const ads::AdRequest&, const std::string& unitId) override {
    ++loads;
    lastUnit = unitId;
    if (std::this_thread::get_id() != mainThread) loadsElsewhere++;
  }
  bool isLoaded() const override { return ready; }
  void show() override {
    ++shows;
    ready = false;
    elsewhere([this] {
      raiseOpening();
      raiseStarted();
    });
  }

  // What the SDK would do next, each from its own thread.
  void finishLoading() {
    ready = true;
    elsewhere([this] { raiseLoaded(); });
  }
  void failLoading(const std::string& message) {
    elsewhere([this, message] { raiseFailedToLoad(message); });
  }
  void watchToTheEnd() {
    elsewhere([this] {
      raiseRewarded({"coins", 1.0});
      raiseClosed();
    });
  }
  void closeEarly() {
    elsewhere([this] { raiseClosed(); });
  }

  int loads = 0;
  int loadsElsewhere = 0;  // loads asked for off the main thread
  std::thread::id mainThread = std::this_thread::get_id();
  int shows = 0;
  bool ready = false;
  std::string lastUnit;

 private:
  template <typename F>
  void elsewhere(F work) {
    std::thread(work).join();
  }
};

class FakeAdvertising : public ads::RewardedVideoSdk {
 public:
  void initialize(const std::string& applicationId) override {
    ++initialisations;
    appId = applicationId;
  }
  ads::RewardedVideo& rewardedVideo() override { return video; }

  FakeVideo video;
  int initialisations = 0;
  std::string appId;
};
