#pragma once
// The simulated SDK's rewarded video. A load ends, fetched or failed, after
// `loadSeconds` of real time as the engine counts it, so headless runs on the
// virtual clock stay deterministic; failures come from a seeded draw, from a
// forced failure, or from a load before the SDK was initialised. One video
// at a time: a load while one is loading, ready or showing is ignored (and
// counted), as the ad network's SDK does. Show puts up the stand-in video,
// which pays when its countdown (unscaled real time, so a race slowed to a
// crawl does not stretch it) runs out; closing it earlier pays nothing.
//
// Events are raised on the SDK's own thread. Timers are checked once per
// frame, in the engine's input stage; when one falls due the main thread hands
// the event to that thread and waits until its handlers have run, so the
// order is the same on every run. Work the handlers post to the engine's
// main-thread queue runs in the drain that follows: for a timer's event in
// the same frame, for one raised by show or a control in the next. From the
// moment destruction begins no event is raised.
//
// Threads: isLoaded, status and failNextLoad may be called from any thread;
// load from the main thread or from the SDK's own handlers (it reads the
// engine's clock, which the main thread holds still while handlers run).
// show, completeVideo and closeVideo put up or take down the stand-in and
// belong to the main thread: elsewhere they log an error and do nothing,
// rather than wait on the SDK's thread from its own handler.
#include <mutex>
#include <string>
#include <thread>

#include "platform/ads/RewardedVideo.h"
#include "platform/ads/SdkThread.h"
#include "platform/ads/SimulatedSdkOptions.h"
#include "platform/ads/SimulatedVideoStatus.h"
#include "platform/ads/StandInVideo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameListener.h"
#include "platform/engine/Random.h"

namespace ads {

class SimulatedRewardedVideo : public RewardedVideo, public engine::FrameListener {
 public:
  // What a completed video reports (the game pays its own reward).
  static constexpr const char* kRewardType = "coins";
  static constexpr double kRewardAmount = 1.0;
  static constexpr const char* kNoFillMessage = "No fill";
  static constexpr const char* kForcedFailureMessage = "Load failed (forced by the automation)";
  static constexpr const char* kNotInitialisedMessage = "The SDK was not initialised before the load";

  // Joins the engine's frame here and leaves it in the destructor; built
  // after the engine and destroyed before it.
  SimulatedRewardedVideo(engine::Engine& engine, const SimulatedSdkOptions& options);
  ~SimulatedRewardedVideo() override;

  void load(const AdRequest& request, const std::string& unitId) override;
  bool isLoaded() const override;
  void show() override;

  // Loads from now on may succeed.
  void markInitialised();
  // The showing video ends now, paid (rewarded, then closed) or not (closed).
  void completeVideo();
  void closeVideo();
  // The next load to end, the one under way if there is one, fails.
  void failNextLoad();
  SimulatedVideoStatus status() const;

  // The timers: a load's end and the countdown.
  void onInput() override;

 private:
  void endLoad();
  void endShow(bool paid);
  bool onMainThread(const char* operation) const;

  engine::Engine& engine_;
  const SimulatedSdkOptions options_;
  const std::thread::id mainThread_;

  // What handlers may read or change from the SDK's thread.
  mutable std::mutex mutex_;
  engine::Random draws_;
  SimulatedVideoStatus status_;
  bool initialised_ = false;
  bool failNext_ = false;
  bool drawnToFail_ = false;  // the seeded draw of the load under way
  double loadEndsAt_ = 0.0;
  double showStartedAt_ = 0.0;

  StandInVideo standIn_;  // main thread only
  SdkThread thread_;
};

}  // namespace ads
