/*
 * Turns script commands into injected input events spread over several frames. A command finds its
 * target's centre on screen, injects the first event at once and queues the rest in pending_, one
 * entry per frame, which onInput plays out. While the queue holds anything busy() is true, and the
 * runner holds back its next command. Presses live in held_ instead, until a release with the same
 * target text.
 */
#include "app/automation/GameDevices.h"

#include "platform/ads/SimulatedRewardedVideoSdk.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/UiSystem.h"
#include "race/Autopilot.h"

namespace automation {
namespace {

// Serves both as the wording in messages and as the key in held_. A binding "Menu.Open" with
// argument 3 becomes "@Menu.Open(3)", so the same operation with different arguments can be held
// by separate fingers.
std::string targetText(const Target& target) {
  if (target.kind != Target::Kind::Binding) return target.text;
  // Appended piece by piece: GCC 12 misreads a literal added to a temporary as an overlapping copy.
  std::string text = "@" + target.text;
  if (target.arg) text.append("(").append(std::to_string(*target.arg)).append(")");
  return text;
}

}  // namespace

GameDevices::GameDevices(engine::Engine& engine, input::Input& input, ui::UiSystem& ui, Screenshooter screenshot)
    : engine_(engine), input_(input), ui_(ui), screenshot_(std::move(screenshot)) {}

engine::SceneObject* GameDevices::resolve(const Target& target) const {
  if (target.kind == Target::Kind::Binding) return ui_.findBoundControl(target.text, target.arg);
  return engine_.find(target.text);
}

// Returns the reason for a failure, or an empty string with point filled in. On failure point is
// left unset, so callers must test the result before they use it.
std::string GameDevices::aim(const Target& target, glm::vec2& point) const {
  const engine::SceneObject* object = resolve(target);
  if (!object)
    return target.kind == Target::Kind::Binding ? "no shown button is bound to " + targetText(target)
                                                : "no active object " + targetText(target);
  const auto rect = ui_.windowRect(*object);
  if (!rect) return targetText(target) + " is not shown on screen";
  point = rect->centre();
  return {};
}

std::string GameDevices::click(const Target& target) {
  glm::vec2 point;
  if (std::string error = aim(target, point); !error.empty()) return error;
  const input::PointerId finger = newFinger();
  input_.injectPointerDown(finger, point.x, point.y);
  // The finger lifts on the next frame and the empty entry from settle() takes one more, so a
  // click keeps busy() true for two calls of onInput.
  pending_.push_back({Step{Step::Kind::Up, finger, point}});
  settle();
  return {};
}

std::string GameDevices::press(const Target& target) {
  const std::string name = targetText(target);
  if (held_.count(name)) return name + " is already pressed";
  glm::vec2 point;
  if (std::string error = aim(target, point); !error.empty()) return error;
  const input::PointerId finger = newFinger();
  input_.injectPointerDown(finger, point.x, point.y);
  // The point is kept with the finger so that release lifts it where it went down, even if the
  // control has since moved or is no longer shown.
  held_[name] = {finger, point};
  settle();
  return {};
}

std::string GameDevices::release(const Target& target) {
  const std::string name = targetText(target);
  auto it = held_.find(name);
  if (it == held_.end()) return name + " was not pressed";
  input_.injectPointerUp(it->second.first, it->second.second.x, it->second.second.y);
  held_.erase(it);
  settle();
  return {};
}

std::string GameDevices::drag(const Target& target, double dx, double dy) {
  glm::vec2 point;
  if (std::string error = aim(target, point); !error.empty()) return error;
  const input::PointerId finger = newFinger();
  input_.injectPointerDown(finger, point.x, point.y);
  const glm::vec2 travel(static_cast<float>(dx), static_cast<float>(dy));
  // With dx = 60 and 6 frames the moves land 10, 20, up to 60 from the start, one per frame. The
  // lift gets a frame of its own at the end point, so the last move is seen with the finger still
  // down.
  for (int i = 1; i <= kDragFrames; ++i)
    pending_.push_back({Step{Step::Kind::Move, finger, point + travel * (static_cast<float>(i) / kDragFrames)}});
  pending_.push_back({Step{Step::Kind::Up, finger, point + travel}});
  settle();
  return {};
}

std::string GameDevices::key(const std::string& name, KeyAction action) {
  const auto scancode = input::scancodeFromName(name);
  if (!scancode) return "no key named '" + name + "'";
  // A tap takes the first line and the queued KeyUp, so the key stays down until the next frame.
  // Down and Up inject one event each, and a key put down this way stays down until a later Up.
  if (action != KeyAction::Up) input_.injectKey(*scancode, true);
  if (action == KeyAction::Up) input_.injectKey(*scancode, false);
  if (action == KeyAction::Tap) pending_.push_back({Step{Step::Kind::KeyUp, 0, {}, *scancode}});
  settle();
  return {};
}

std::string GameDevices::autopilot(bool on) { return race::setAutopilot(engine_, on); }

std::string GameDevices::video(VideoAction action) {
  auto* sdk = engine_.services().find<ads::SimulatedRewardedVideoSdk>();
  if (!sdk) return "no simulated advertising SDK in this run";
  // Failing the next load needs no showing video, so it is handled before the state check.
  if (action == VideoAction::Fail) {
    sdk->failNextLoad();
    return {};
  }
  if (sdk->status().state != ads::VideoState::Showing) return "no video is showing";
  if (action == VideoAction::Complete)
    sdk->completeVideo();
  else
    sdk->closeVideo();
  return {};
}

void GameDevices::onInput() {
  if (pending_.empty()) return;
  // The entry leaves the queue before its events are injected. An empty one from settle() injects
  // nothing and just uses up its frame.
  const std::vector<Step> steps = std::move(pending_.front());
  pending_.erase(pending_.begin());
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Move: input_.injectPointerMove(step.pointer, step.position.x, step.position.y); break;
      case Step::Kind::Up: input_.injectPointerUp(step.pointer, step.position.x, step.position.y); break;
      case Step::Kind::KeyUp: input_.injectKey(static_cast<SDL_Scancode>(step.key), false); break;
    }
  }
}

}  // namespace automation
