/*
 * Moves one video through idle, loading, loaded or failed, and showing, with onInput checking the
 * timers each frame. Each transition follows the same pattern: the state changes under mutex_, the
 * lock is released, and only then does runAndWait raise the events. Holding the lock across that
 * wait would deadlock, since a handler on the SDK's thread may call isLoaded or load, which take
 * it too.
 */
#include "platform/ads/SimulatedRewardedVideo.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace ads {

// The constructing thread is recorded as the main thread, so this must be built there or show and
// the controls will refuse to run.
SimulatedRewardedVideo::SimulatedRewardedVideo(engine::Engine& engine, const SimulatedSdkOptions& options)
    : engine_(engine), options_(options), mainThread_(std::this_thread::get_id()), draws_(options.seed) {
  engine_.addFrameListener(*this);
}

SimulatedRewardedVideo::~SimulatedRewardedVideo() {
  // Leaving the frame first means no timer can fall due while the thread is being stopped.
  engine_.removeFrameListener(*this);
  thread_.stop();  // no event from here on, whatever the video was doing
  standIn_.close();
}

void SimulatedRewardedVideo::load(const AdRequest&, const std::string&) {
  VideoState busy = VideoState::Idle;
  {
    std::lock_guard lock(mutex_);
    busy = status_.state;
    // A failed video may be loaded again at once; a loaded one has to be shown first.
    if (busy == VideoState::Idle || busy == VideoState::Failed) {
      status_.state = VideoState::Loading;
      ++status_.loads;
      // Every load draws, so which loads fail depends on the seed and their
      // number alone, not on forced failures in between.
      drawnToFail_ = draws_.value() < options_.failureRate;
      // With the default 1.5 s, a load at 10.0 ends in the first frame at or after 11.5.
      loadEndsAt_ = engine_.time().realTime() + options_.loadSeconds;
      return;
    }
    ++status_.ignoredLoads;
  }
  engine::Log::warning(std::string("rewarded video: a load while the video is ") + videoStateName(busy) +
                       " is ignored");
}

bool SimulatedRewardedVideo::isLoaded() const {
  std::lock_guard lock(mutex_);
  return status_.state == VideoState::Loaded;
}

void SimulatedRewardedVideo::show() {
  if (!onMainThread("show")) return;
  {
    std::lock_guard lock(mutex_);
    // A second call finds the state at Showing and returns, so one fetched video plays once.
    if (status_.state != VideoState::Loaded) return;
    status_.state = VideoState::Showing;
    ++status_.shows;
    status_.secondsLeft = options_.videoSeconds;
    showStartedAt_ = engine_.time().realTime();
  }
  standIn_.open(engine_, options_.videoSeconds, [this] { closeVideo(); });
  // Both events go in one job, so they arrive in order with nothing between them.
  thread_.runAndWait([this] {
    raiseOpening();
    raiseStarted();
  });
}

void SimulatedRewardedVideo::markInitialised() {
  std::lock_guard lock(mutex_);
  initialised_ = true;
}

void SimulatedRewardedVideo::completeVideo() {
  if (onMainThread("completing the video")) endShow(true);
}

void SimulatedRewardedVideo::closeVideo() {
  if (onMainThread("closing the video")) endShow(false);
}

void SimulatedRewardedVideo::failNextLoad() {
  std::lock_guard lock(mutex_);
  failNext_ = true;
}

SimulatedVideoStatus SimulatedRewardedVideo::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void SimulatedRewardedVideo::onInput() {
  const double now = engine_.time().realTime();
  // Decisions are made under the lock and acted on after it, because endLoad and endShow lock
  // mutex_ themselves.
  bool loadEnds = false;
  bool showing = false;
  double secondsLeft = 0.0;
  {
    std::lock_guard lock(mutex_);
    if (status_.state == VideoState::Loading) loadEnds = now + engine::Time::kTolerance >= loadEndsAt_;
    if (status_.state == VideoState::Showing) {
      showing = true;
      // A 5 s video started at 20.0 has 1.8 s left at 23.2; a late frame gives 0 rather than a
      // negative number.
      secondsLeft = std::max(0.0, options_.videoSeconds - (now - showStartedAt_));
      status_.secondsLeft = secondsLeft;
    }
  }
  if (loadEnds) endLoad();
  if (!showing) return;
  if (secondsLeft <= engine::Time::kTolerance)
    endShow(true);
  else
    standIn_.setSecondsLeft(secondsLeft);
}

void SimulatedRewardedVideo::endLoad() {
  std::string failure;
  {
    std::lock_guard lock(mutex_);
    if (status_.state != VideoState::Loading) return;
    // The first matching reason is the one reported: missing initialisation, then the forced
    // failure, then the draw.
    if (!initialised_)
      failure = kNotInitialisedMessage;
    else if (failNext_)
      failure = kForcedFailureMessage;
    else if (drawnToFail_)
      failure = kNoFillMessage;
    // Cleared whatever the outcome, so a forced failure is used up even by a load that failed for
    // want of initialisation.
    failNext_ = false;
    // The state changes before the event, so a handler that asks again (or
    // loads again after a failure) sees the outcome.
    status_.state = failure.empty() ? VideoState::Loaded : VideoState::Failed;
    if (!failure.empty()) status_.lastFailure = failure;
  }
  if (failure.empty())
    thread_.runAndWait([this] { raiseLoaded(); });
  else
    thread_.runAndWait([this, failure] { raiseFailedToLoad(failure); });
}

void SimulatedRewardedVideo::endShow(bool paid) {
  bool wasShowing = false;
  {
    std::lock_guard lock(mutex_);
    // Whichever ending comes first takes the state out of Showing; a later one only logs, so a
    // video cannot pay or close twice.
    wasShowing = status_.state == VideoState::Showing;
    if (wasShowing) {
      // Idle before the closed event, so its handler can load the next video.
      status_.state = VideoState::Idle;
      status_.secondsLeft = 0.0;
    }
  }
  if (!wasShowing) {
    engine::Log::warning("rewarded video: no video is showing");
    return;
  }
  standIn_.close();
  // The reward precedes the close, so a closed handler can already tell whether the video paid.
  thread_.runAndWait([this, paid] {
    if (paid) raiseRewarded({kRewardType, kRewardAmount});
    raiseClosed();
  });
}

// The operation's name is used only in the error text. Waiting on the SDK's thread from that same
// thread would never end.
bool SimulatedRewardedVideo::onMainThread(const char* operation) const {
  if (std::this_thread::get_id() == mainThread_) return true;
  engine::Log::error(std::string("rewarded video: ") + operation + " belongs to the main thread; ignored");
  return false;
}

}  // namespace ads
