#pragma once
// The advertising SDK's shared rewarded-video object: it loads one video at
// a time, says whether one is ready, shows it, and raises six events. As a
// real SDK does, it raises them from its own thread: handlers must not touch
// the game's state directly but hand their work to the main thread (the
// engine's main-thread queue).
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ads {

// An ad request: the game asks for no keywords and no targeting.
struct AdRequest {};

// What the viewer earned, as the ad network reports it.
struct Reward {
  std::string type;
  double amount = 0.0;
};

class RewardedVideo {
 public:
  using Handler = std::function<void()>;
  using FailHandler = std::function<void(const std::string& message)>;
  using RewardHandler = std::function<void(const Reward& reward)>;

  virtual ~RewardedVideo() = default;

  // Fetches a video in the background; later `loaded` or `failedToLoad` is raised.
  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  // True while a fetched video is ready; false again once it has been shown.
  virtual bool isLoaded() const = 0;
  // Plays the ready video over the game: opening, started, rewarded (when the
  // viewer earned it) and closed follow. Without a ready video it does nothing.
  virtual void show() = 0;

  // Registration may come from the main thread while the SDK raises events.
  void addLoaded(Handler handler);
  void addFailedToLoad(FailHandler handler);
  void addOpening(Handler handler);
  void addStarted(Handler handler);
  void addRewarded(RewardHandler handler);
  void addClosed(Handler handler);

 protected:
  // Each runs every handler of its event, in registration order, on the caller's thread.
  void raiseLoaded();
  void raiseFailedToLoad(const std::string& message);
  void raiseOpening();
  void raiseStarted();
  void raiseRewarded(const Reward& reward);
  void raiseClosed();

 private:
  template <typename H, typename... Args>
  void raise(const std::vector<H>& handlers, const Args&... args);

  mutable std::mutex handlersMutex_;
  std::vector<Handler> loaded_;
  std::vector<FailHandler> failedToLoad_;
  std::vector<Handler> opening_;
  std::vector<Handler> started_;
  std::vector<RewardHandler> rewarded_;
  std::vector<Handler> closed_;
};

}  // namespace ads
