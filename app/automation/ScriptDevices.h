#pragma once
// What the script runner needs from the layers above the engine: fingers and
// keys that go through the real input path, the autopilot, screenshots, and
// the description of what a UI object shows. Each call returns an empty
// string on success, else the reason it could not be done.
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation/ScriptCommand.h"

namespace automation {

class ScriptDevices {
 public:
  virtual ~ScriptDevices() = default;
  virtual std::string click(const Target& target) { return unavailable("click"); }
  virtual std::string press(const Target& target) { return unavailable("press"); }
  virtual std::string release(const Target& target) { return unavailable("release"); }
  virtual std::string drag(const Target& target, double dx, double dy) { return unavailable("drag"); }
  virtual std::string key(const std::string& name, KeyAction action) { return unavailable("key"); }
  virtual std::string autopilot(bool on) { return unavailable("autopilot"); }
  virtual std::string video(VideoAction action) { return unavailable("video"); }
  virtual std::string screenshot(const std::string& file) { return unavailable("screenshot"); }
  // True while an action still has frames to play out (a click lifts its finger
  // a frame after it went down); the runner waits before its next command.
  virtual bool busy() const { return false; }

 protected:
  static std::string unavailable(const char* what) { return std::string(what) + " is not available in this run"; }
};

}  // namespace automation
