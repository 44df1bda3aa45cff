/*
 * Executes queued script commands from onInput, which the engine calls at the input stage of a
 * frame. Each call first checks whether the current wait is over, then runs commands until one
 * starts a wait, the devices are busy, the queue is empty or an exit code is set. runCommand acts
 * on a command by its type, and holds and describeValue both rest on readValue, which fetches live
 * values from the engine. A failure goes through fail to finish, which records the exit code and
 * asks the engine to quit.
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/automation/Compare.h"
#include "app/automation/OutputFile.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/StateDump.h"
#include "platform/android/ShareSheet.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/Describable.h"
#include "platform/render/MeshRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "state/ClassWideRegister.h"

namespace automation {
namespace {

// The reverse of kOperators in ScriptParser.cpp, so that messages show a condition as the script
// spells it.
const char* opText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
  }
  return "?";
}

// These words must stay in step with kSubjects in ScriptParser.cpp, or messages would name
// subjects a script can't use.
const char* subjectText(Subject subject) {
  switch (subject) {
    case Subject::Pref: return "pref";
    case Subject::State: return "state";
    case Subject::Active: return "active";
    case Subject::Text: return "text";
    case Subject::Fill: return "fill";
    case Subject::Scene: return "scene";
    case Subject::TimeScale: return "timescale";
    case Subject::AudioPaused: return "audiopaused";
    case Subject::Opened: return "opened";
    case Subject::Shared: return "shared";
    case Subject::Colour: return "colour";
  }
  return "?";
}

// The game holds these in single precision: a script's 0.001 is the float
// nearest it, so they are compared and shown as floats.
bool singlePrecision(Subject subject) { return subject == Subject::TimeScale || subject == Subject::Fill; }

// The float nearest `value`; beyond the float range, an infinity of its sign.
double asSingle(double value) {
  // Converting a double outside the float range is undefined, so it is tested before the cast. A
  // script's 1e40 becomes infinity and still orders correctly against any finite float.
  if (std::abs(value) > std::numeric_limits<float>::max()) return std::copysign(HUGE_VAL, value);
  return static_cast<float>(value);
}

// The shortest text that reads back as the same number: whole numbers whole,
// 0.001 as 0.001 (in single precision too), never six rounded digits.
std::string valueText(const Value& value, bool single = false) {
  if (const auto* number = std::get_if<double>(&value)) {
    char text[32];
    // The float overload is needed for the short form: 0.001 held as a float and printed as a
    // double would come out as 0.0010000000474974513. The shortest form of a double takes at most
    // 24 characters, so 32 are enough.
    const auto written = single ? std::to_chars(text, text + sizeof text, static_cast<float>(asSingle(*number)))
                                : std::to_chars(text, text + sizeof text, *number);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return std::string(text, written.ptr);
  }
  // Dumping as JSON adds quotes and escapes line breaks, which keeps the message on one line.
  return nlohmann::json(std::get<std::string>(value)).dump();
}

// "#rrggbb", as the colour's channels round to bytes.
std::string hexColour(const glm::vec4& colour) {
  char text[8];
  // Clamped first, because a channel above 1 would need three hex digits and overrun the fixed
  // layout. 0.5 gives 127.5, which rounds to 128 and prints as 80; letters come out in lower case.
  auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b));
  return text;
}

// What the object's components describe under one field ("text", "fill").
std::optional<nlohmann::json> describedField(const engine::SceneObject& object, const char* field) {
  nlohmann::json described = nlohmann::json::object();
  for (const auto& c : object.components())
    if (auto* d = dynamic_cast<const engine::Describable*>(c.get())) d->describe(described);
  // Must be asked before indexing, since operator[] on a JSON object would insert a null for a
  // missing key.
  if (!described.contains(field)) return std::nullopt;
  return described[field];
}

}  // namespace

// The engine and the devices are held by reference and must outlive the runner. The file name
// serves only for messages.
ScriptRunner::ScriptRunner(engine::Engine& engine, ScriptDevices& devices, std::string fileName)
    : engine_(engine), devices_(devices), fileName_(std::move(fileName)) {}

// Commands already run stay in queue_; next_ marks where the remaining ones begin.
void ScriptRunner::append(std::vector<ScriptCommand> commands) {
  for (auto& c : commands) queue_.push_back(std::move(c));
}

void ScriptRunner::finish(int code) {
  // The first code wins, so a later finish(0) can't turn a failed run into a successful one.
  if (!exitCode_) exitCode_ = code;
  engine_.quit();
}

// The message goes to stderr and a state dump to stdout, so the two can be captured apart. It
// returns like any other call, so callers have to stop on their own; the loop in onInput ends
// because the exit code is now set.
void ScriptRunner::fail(int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", fileName_.c_str(), line, message.c_str());
  std::printf("%s\n", dumpState(engine_, false).dump(2).c_str());
  std::fflush(stdout);
  finish(1);
}

void ScriptRunner::onInput() {
  // Keeps commands from running if more frames arrive after the engine was asked to quit.
  if (exitCode_) return;
  const engine::Time& time = engine_.time();
  switch (waiting_) {
    case Waiting::Nothing: break;
    case Waiting::Frames:
      // `frames 3` stores 3. The next two calls count down to 2 and 1 and return, and the third
      // reaches 0 and goes on with the script.
      if (--framesLeft_ > 0) return;
      break;
    case Waiting::RealTime:
      // The small margin absorbs rounding in summed frame times: 0.1 added ten times gives
      // 0.9999999999999999, which would otherwise cost one more frame.
      if (time.realTime() + 1e-9 < waitUntil_) return;
      break;
    case Waiting::GameTime:
      // Keeps waiting only while both clocks are short of their marks. Reaching the real-time cap
      // ends the wait without an error.
      if (time.time() + 1e-9 < waitUntil_ && time.realTime() < realDeadline_) return;
      break;
    case Waiting::Condition: {
      // Tested before the deadline, so a condition that comes true in the very frame the time runs
      // out still passes.
      if (holds(until_->condition)) break;
      if (time.realTime() < realDeadline_) return;
      const Condition& c = until_->condition;
      fail(until_->line, "until " + std::string(subjectText(c.subject)) + " " + c.argument + " " + opText(c.op) +
                             " " + valueText(c.expected) + " timed out after " +
                             std::to_string(until_->timeoutSeconds) + " s; found " + describeValue(c));
      return;
    }
  }
  // Has to be cleared before the loop, which runs only while nothing is being waited for.
  waiting_ = Waiting::Nothing;

  while (!exitCode_ && waiting_ == Waiting::Nothing) {
    // Nothing was taken from the queue yet, so the next frame tries again at the same command. It
    // also holds back the end of the run until the devices are done.
    if (devices_.busy()) return;
    if (next_ >= queue_.size()) {
      // A true result means the queue is looked at again at once, so the source should return true
      // only after adding commands or closing the input; otherwise this loop would spin inside one
      // frame.
      if (!inputClosed_ && pullMore_ && pullMore_()) continue;
      // inputClosed_ is read afresh because the source may have closed the input just now. If
      // input is still open, the run stays alive and asks again next frame.
      if (inputClosed_ || !pullMore_) finish(0);
      return;
    }
    // Taken as a copy, so it stays valid even if queue_ grows and moves its elements while the
    // command runs.
    const ScriptCommand command = queue_[next_++];
    runCommand(command);
  }
}

bool ScriptRunner::holds(const Condition& condition) {
  bool present = true;
  Value actual;
  readValue(condition, present, actual);
  // A value that isn't there fails every operator, != included: `until pref Coins != 0` keeps
  // waiting while the key doesn't exist.
  if (!present) return false;
  if (const auto* expectedNumber = std::get_if<double>(&condition.expected)) {
    const auto* actualNumber = std::get_if<double>(&actual);
    // A number compared with text is simply false, not an error.
    if (!actualNumber) return false;
    if (singlePrecision(condition.subject))
      return compare(asSingle(*actualNumber), condition.op, asSingle(*expectedNumber));
    return compare(*actualNumber, condition.op, *expectedNumber);
  }
  const auto* actualText = std::get_if<std::string>(&actual);
  return actualText && compare(*actualText, condition.op, std::get<std::string>(condition.expected));
}

std::string ScriptRunner::describeValue(const Condition& condition) {
  bool present = true;
  Value actual;
  const std::string note = readValue(condition, present, actual);
  // The note takes priority, because actual may never have been set when there is one.
  return note.empty() ? valueText(actual, singlePrecision(condition.subject)) : note;
}

// Reads the live value a condition talks about; `present` is false when there
// is nothing to read (an absent key, a missing object). What stands in for the
// value in a message when there is none to show, else nothing: a condition is
// asked every frame of a wait, and its text is only wanted when it fails.
std::string ScriptRunner::readValue(const Condition& condition, bool& present, Value& actual) {
  present = true;
  switch (condition.subject) {
    case Subject::Pref:
      if (!engine_.prefs().hasKey(condition.argument)) {
        present = false;
        return "no key \"" + condition.argument + "\"";
      }
      actual = static_cast<double>(engine_.prefs().getInt(condition.argument, 0));
      break;
    case Subject::State: {
      const auto value = classWideValue(condition.argument);
      if (!value) {
        present = false;
        return "no class-wide field " + condition.argument;
      }
      if (const auto* b = std::get_if<bool>(&*value))
        actual = *b ? 1.0 : 0.0;
      else if (const auto* i = std::get_if<int32_t>(&*value))
        actual = static_cast<double>(*i);
      else
        actual = std::get<ObjectPresence>(*value).present ? 1.0 : 0.0;
      break;
    }
    case Subject::Active: {
      const engine::SceneObject* object = engine_.findIncludingInactive(condition.argument);
      actual = object && object->activeInHierarchy() ? 1.0 : 0.0;
      // Present stays true: a missing object counts as inactive, so `active Door == 0` holds
      // without a Door. The note only makes the message say why.
      if (!object) return "no object " + condition.argument + " (0)";
      break;
    }
    case Subject::Text:
    case Subject::Fill: {
      const char* field = condition.subject == Subject::Text ? "text" : "fill";
      const engine::SceneObject* object = engine_.findIncludingInactive(condition.argument);
      if (!object) {
        present = false;
        return "no object " + condition.argument;
      }
      const auto value = describedField(*object, field);
      if (!value) {
        present = false;
        return condition.argument + " has no " + field;
      }
      if (value->is_string())
        actual = value->get<std::string>();
      else if (value->is_number())
        actual = value->get<double>();
      else {
        // Any other JSON type can't be compared, so it counts as absent and the message shows its
        // raw JSON.
        present = false;
        return value->dump();
      }
      break;
    }
    case Subject::Scene: actual = static_cast<double>(engine_.sceneIndex()); break;
    case Subject::TimeScale: actual = static_cast<double>(engine_.time().timeScale()); break;
    case Subject::AudioPaused: actual = engine_.audioPaused() ? 1.0 : 0.0; break;
    case Subject::Opened: actual = engine_.service<android::UrlOpener>().lastOpened(); break;
    case Subject::Shared: {
      const auto& request = engine_.service<android::ShareSheet>().lastRequest();
      // Without a request so far, the value is blank text but still present, so unlike a missing
      // object it can satisfy !=.
      actual = request ? request->body : std::string();
      break;
    }
    case Subject::Colour: {
      const engine::SceneObject* object = engine_.findIncludingInactive(condition.argument);
      const auto* renderer = object ? object->getComponent<render::MeshRenderer>() : nullptr;
      // Evaluated left to right, each test making the next one possible: a renderer, at least one
      // material, and a first material that isn't null.
      if (!renderer || renderer->materials().empty() || !renderer->materials()[0]) {
        present = false;
        return "no drawn object " + condition.argument;
      }
      actual = hexColour(renderer->materials()[0]->color());
      break;
    }
  }
  return {};
}

void ScriptRunner::runCommand(const ScriptCommand& command) {
  const engine::Time& time = engine_.time();
  // The devices report success as an empty string; anything else is the error text and ends the
  // run.
  auto device = [&](int line, const std::string& error) {
    if (!error.empty()) fail(line, error);
  };
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Frames>) {
          // `frames 0` starts no wait, so the next command runs in the same frame. `wait 0`, by
          // contrast, still ends only at the next onInput.
          if (c.count > 0) {
            waiting_ = Waiting::Frames;
            framesLeft_ = c.count;
          }
        } else if constexpr (std::is_same_v<T, Wait>) {
          waiting_ = Waiting::RealTime;
          waitUntil_ = time.realTime() + c.seconds;
        } else if constexpr (std::is_same_v<T, WaitGame>) {
          waiting_ = Waiting::GameTime;
          waitUntil_ = time.time() + c.seconds;
          realDeadline_ =
              time.realTime() + std::min(kLongestWait, std::max(kMinGameWaitCap, c.seconds * kGameWaitRealFactor));
        } else if constexpr (std::is_same_v<T, Until>) {
          // A condition that already holds costs no frame.
          if (holds(c.condition)) return;
          waiting_ = Waiting::Condition;
          // Copied, because the command itself is gone by the next frame, when onInput tests the
          // condition again.
          until_ = c;
          realDeadline_ = time.realTime() + c.timeoutSeconds;
        } else if constexpr (std::is_same_v<T, Click>) {
          device(c.line, devices_.click(c.target));
        } else if constexpr (std::is_same_v<T, Press>) {
          device(c.line, devices_.press(c.target));
        } else if constexpr (std::is_same_v<T, Release>) {
          device(c.line, devices_.release(c.target));
        } else if constexpr (std::is_same_v<T, Drag>) {
          device(c.line, devices_.drag(c.target, c.dx, c.dy));
        } else if constexpr (std::is_same_v<T, Key>) {
          device(c.line, devices_.key(c.name, c.action));
        } else if constexpr (std::is_same_v<T, Autopilot>) {
          device(c.line, devices_.autopilot(c.on));
        } else if constexpr (std::is_same_v<T, Video>) {
          device(c.line, devices_.video(c.action));
        } else if constexpr (std::is_same_v<T, Screenshot>) {
          const std::string problem = outputFileProblem(c.file);
          device(c.line, problem.empty() ? devices_.screenshot(c.file) : "cannot write the screenshot: " + problem);
        } else if constexpr (std::is_same_v<T, Dump>) {
          const std::string text = dumpState(engine_, c.all).dump(2);
          if (!c.file) {
            std::printf("%s\n", text.c_str());
            // Flushed so that a program reading through a pipe gets the dump now, not when the
            // buffer fills.
            std::fflush(stdout);
            return;
          }
          if (const std::string problem = outputFileProblem(*c.file); !problem.empty()) {
            fail(c.line, "cannot write the dump: " + problem);
            return;
          }
          // Binary mode keeps '\n' as it is on every platform, and an existing file is replaced.
          std::ofstream out(*c.file, std::ios::binary | std::ios::trunc);
          out << text << '\n';
          // A failed open leaves the stream in a failed state and the write then does nothing, so
          // this one test covers the open too.
          if (!out) fail(c.line, "cannot write the dump to " + *c.file);
        } else if constexpr (std::is_same_v<T, Expect>) {
          // Looks once, at this moment; a value that needs time to settle calls for an until
          // first.
          if (holds(c.condition)) return;
          const Condition& k = c.condition;
          fail(c.line, "expected " + std::string(subjectText(k.subject)) + (k.argument.empty() ? "" : " ") +
                           k.argument + " " + opText(k.op) + " " + valueText(k.expected) + ", found " +
                           describeValue(k));
        } else if constexpr (std::is_same_v<T, Quit>) {
          // Commands still in the queue are dropped, as the loop in onInput stops once the code is
          // set.
          finish(0);
        }
      },
      command);
}

}  // namespace automation
