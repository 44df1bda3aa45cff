#pragma once
// What an automation script asks for, one struct per command. Each keeps the
// script line it came from so a failure at run time can point back at it.
#include <optional>
#include <string>
#include <variant>

namespace automation {

// What a pointer command aims at.
struct Target {
  enum class Kind { Name, Path, Binding };
  Kind kind = Kind::Name;
  // Name: the object's name; Path: "Root/Child/..."; Binding: "Class.Operation".
  std::string text;
  // Binding only: the whole-number argument the button's click action carries.
  std::optional<int> arg;
  bool operator==(const Target&) const = default;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// What a condition reads from the running game.
enum class Subject { Pref, State, Active, Text, Fill, Scene, TimeScale, AudioPaused, Opened, Shared, Colour };

// A number, or text that was quoted in the script. true/false arrive as 1/0.
using Value = std::variant<double, std::string>;

struct Condition {
  Subject subject = Subject::Scene;
  // The preference key, "Class.field" or object path; empty for subjects that take none.
  std::string argument;
  CompareOp op = CompareOp::Equal;
  Value expected;
  bool operator==(const Condition&) const = default;
};

enum class KeyAction { Tap, Down, Up };

struct Frames {
  int line = 0;
  int count = 0;
  bool operator==(const Frames&) const = default;
};

// Real (wall-clock) seconds.
struct Wait {
  int line = 0;
  double seconds = 0;
  bool operator==(const Wait&) const = default;
};

// Seconds of game time, so it stretches with the time scale.
struct WaitGame {
  int line = 0;
  double seconds = 0;
  bool operator==(const WaitGame&) const = default;
};

// Waits until the condition holds; the script fails if it has not after the timeout.
struct Until {
  int line = 0;
  Condition condition;
  double timeoutSeconds = 10;
  bool operator==(const Until&) const = default;
};

struct Click {
  int line = 0;
  Target target;
  bool operator==(const Click&) const = default;
};

// Puts a finger down on the target and leaves it there until a Release.
struct Press {
  int line = 0;
  Target target;
  bool operator==(const Press&) const = default;
};

struct Release {
  int line = 0;
  Target target;
  bool operator==(const Release&) const = default;
};

// A finger goes down on the target and travels by (dx, dy) before lifting.
struct Drag {
  int line = 0;
  Target target;
  double dx = 0;
  double dy = 0;
  bool operator==(const Drag&) const = default;
};

struct Key {
  int line = 0;
  std::string name;
  KeyAction action = KeyAction::Tap;
  bool operator==(const Key&) const = default;
};

struct Autopilot {
  int line = 0;
  bool on = false;
  bool operator==(const Autopilot&) const = default;
};

// What the simulated advertising SDK does next: the showing video plays to
// its end, or is closed early; or the next load fails.
enum class VideoAction { Complete, Close, Fail };

struct Video {
  int line = 0;
  VideoAction action = VideoAction::Complete;
  bool operator==(const Video&) const = default;
};

// The file is relative and stays inside the working folder (the parser checks).
struct Screenshot {
  int line = 0;
  std::string file;
  bool operator==(const Screenshot&) const = default;
};

struct Dump {
  int line = 0;
  bool all = false;
  // Relative and inside the working folder; none means the runner's own output.
  std::optional<std::string> file;
  bool operator==(const Dump&) const = default;
};

struct Expect {
  int line = 0;
  Condition condition;
  bool operator==(const Expect&) const = default;
};

struct Quit {
  int line = 0;
  bool operator==(const Quit&) const = default;
};

using ScriptCommand = std::variant<Frames, Wait, WaitGame, Until, Click, Press, Release, Drag, Key,
                                   Autopilot, Video, Screenshot, Dump, Expect, Quit>;

inline int lineOf(const ScriptCommand& command) {
  return std::visit([](const auto& c) { return c.line; }, command);
}

}  // namespace automation
