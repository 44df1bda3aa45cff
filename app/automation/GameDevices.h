#pragma once
// Script fingers and keys for the real game: each goes through the app's
// Input as an injected event, so the UI's own hit testing decides what it
// touches (a covered button cannot be clicked by a script either).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/automation/ScriptDevices.h"
#include "platform/engine/FrameListener.h"
#include "platform/input/Pointer.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
namespace input {
class Input;
}
namespace ui {
class UiSystem;
}

namespace automation {

class GameDevices : public ScriptDevices, public engine::FrameListener {
 public:
  // A drag travels over this many frames, as a finger would.
  static constexpr int kDragFrames = 6;

  using Screenshooter = std::function<std::string(const std::string& file)>;

  GameDevices(engine::Engine& engine, input::Input& input, ui::UiSystem& ui, Screenshooter screenshot);

  std::string click(const Target& target) override;
  std::string press(const Target& target) override;
  std::string release(const Target& target) override;
  std::string drag(const Target& target, double dx, double dy) override;
  std::string key(const std::string& name, KeyAction action) override;
  std::string screenshot(const std::string& file) override { return screenshot_(file); }
  // A computer driver on the player's car, following the active level's path.
  std::string autopilot(bool on) override;
  // The simulated advertising SDK's controls.
  std::string video(VideoAction action) override;
  bool busy() const override { return !pending_.empty(); }

  // Plays out the next step of unfinished actions, at the start of each frame.
  void onInput() override;

 private:
  struct Step {
    enum class Kind { Move, Up, KeyUp } kind;
    input::PointerId pointer = 0;
    glm::vec2 position{0.f};
    int key = 0;
  };

  // Where a target is shown, or the reason it cannot be touched.
  std::string aim(const Target& target, glm::vec2& point) const;
  engine::SceneObject* resolve(const Target& target) const;
  input::PointerId newFinger() { return nextFinger_++; }
  // The last step's effect shows in that frame's UI stage, after the script
  // ran: one quiet frame more, so the next command sees the outcome.
  void settle() { pending_.emplace_back(); }

  engine::Engine& engine_;
  input::Input& input_;
  ui::UiSystem& ui_;
  Screenshooter screenshot_;
  std::vector<std::vector<Step>> pending_;  // pending_[0] runs next frame, and so on
  std::map<std::string, std::pair<input::PointerId, glm::vec2>> held_;  // press ... release
  input::PointerId nextFinger_ = 0;
};

}  // namespace automation
