#pragma once
// The simulated SDK's "video": a full-screen card, clearly marked as a stand-in,
// with the seconds left until the reward and a close button. It lives in the
// engine's persistent scene on a canvas above every other, so it survives
// scene loads and no finger reaches the game under it; while it is up the
// game's keys and pads are covered too (see input::Input::setCovered).
#include <functional>
#include <memory>

#include "platform/engine/Weak.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
namespace ui {
class Text;
}  // namespace ui

namespace ads {

class StandInVideo {
 public:
  static constexpr int kSortOrder = 10000;
  static constexpr const char* kObjectName = "RewardedVideoStandIn";
  static constexpr const char* kTitle = "Rewarded video (stand-in)";
  // The close button's binding, for automation that clicks it as a finger would.
  static constexpr const char* kCloseOperation = "RewardedVideo.Close";

  StandInVideo() = default;
  // Takes the card down if it is still up.
  ~StandInVideo() { close(); }
  StandInVideo(const StandInVideo&) = delete;
  StandInVideo& operator=(const StandInVideo&) = delete;

  // Puts the card up; its close button calls `onClose` (while the card is up).
  void open(engine::Engine& engine, double seconds, std::function<void()> onClose);
  void setSecondsLeft(double seconds);
  // Gone from lookups, drawing and hit testing at once; the objects go at the end of the frame.
  void close();

 private:
  engine::Engine* engine_ = nullptr;
  engine::Weak<engine::SceneObject> root_;
  engine::Weak<ui::Text> countdown_;
  // The button outlives the card by up to a frame (destruction is deferred),
  // so it reaches the action through a weak reference that closing ends.
  std::shared_ptr<std::function<void()>> onClose_;
};

}  // namespace ads
