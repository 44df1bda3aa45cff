#pragma once
// Runs automation commands inside the engine's frame, at the input stage, so
// a script sees the game between frames exactly as a player's hand would.
// Commands run one after another until one waits; waits count frames, real
// seconds, game seconds or a condition.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/ScriptCommand.h"
#include "app/automation/ScriptDevices.h"
#include "platform/engine/FrameListener.h"

namespace engine {
class Engine;
}

namespace automation {

class ScriptRunner : public engine::FrameListener {
 public:
  // Game time is waited for at most this many real seconds per game second
  // asked (and at least kMinGameWaitCap, at most the longest wait a script may
  // ask for): at a time scale of 0.001 a long wait would otherwise never end.
  // The wait then simply ends.
  static constexpr double kGameWaitRealFactor = 20.0;
  static constexpr double kMinGameWaitCap = 30.0;

  ScriptRunner(engine::Engine& engine, ScriptDevices& devices, std::string fileName);

  // Commands to run after those already queued (a script, or lines from standard input).
  void append(std::vector<ScriptCommand> commands);
  // No more commands will come: when the queue runs dry the run ends with code 0.
  void closeInput() { inputClosed_ = true; }
  // Asked for when the queue is empty and input is still open (standard input).
  void setLineSource(std::function<bool()> pullMore) { pullMore_ = std::move(pullMore); }

  // Set once the run should end: 0 after quit or the last command, 1 after a failed expectation.
  std::optional<int> exitCode() const { return exitCode_; }

  void onInput() override;

 private:
  enum class Waiting { Nothing, Frames, RealTime, GameTime, Condition };

  void runCommand(const ScriptCommand& command);
  void fail(int line, const std::string& message);
  void finish(int code);
  std::string readValue(const Condition& condition, bool& present, Value& actual);
  bool holds(const Condition& condition);
  // The condition's value as a message shows it.
  std::string describeValue(const Condition& condition);

  engine::Engine& engine_;
  ScriptDevices& devices_;
  std::string fileName_;
  std::vector<ScriptCommand> queue_;
  size_t next_ = 0;
  bool inputClosed_ = false;
  std::function<bool()> pullMore_;
  std::optional<int> exitCode_;

  Waiting waiting_ = Waiting::Nothing;
  long framesLeft_ = 0;
  double waitUntil_ = 0.0;      // real or game time, by kind
  double realDeadline_ = 0.0;   // cap of a game-time wait, timeout of a condition
  std::optional<Until> until_;
};

}  // namespace automation
