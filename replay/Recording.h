#pragma once
// One race as it was played: what it started from and, frame by frame, what
// the player did. Every frame keeps the real length the engine gave it, so
// the countdown (on real time), the scheduled respawns and the physics steps
// fall on the same frames again; the race's rules read the player only
// through the actions and the car's controls kept here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "replay/PoseTrack.h"
#include "replay/RaceStart.h"
#include "state/RaceAction.h"

namespace replay {

// What the player's car is given for the steps that follow a frame. In a
// frame's record, `autopilot` says whether a computer driver drove the
// frame's own steps (it is switched between frames); the car's controls
// after such a frame are the driver's and are not kept.
struct CarControls {
  float throttle = 0.f;
  float brake = 0.f;
  float steering = 0.f;
  bool handbrake = false;
  bool pitchUp = false;  // the in-air tilt buttons
  bool pitchDown = false;
  bool autopilot = false;
  bool operator==(const CarControls&) const = default;
};

struct RecordedFrame {
  double length = 0.0;  // real seconds, exactly as the engine counted them
  std::vector<RaceAction> actions;  // in the order they were taken
  CarControls controls;  // as they stood at the end of the frame
  bool operator==(const RecordedFrame&) const = default;
};

enum class RaceOutcome : uint8_t { Unfinished, Won, Lost };

struct RaceEnd {
  uint64_t bodyHash = 0;  // every body's position, velocity and spin after the last frame
  int32_t bodies = 0;
  int32_t steps = 0;         // physics steps the race scene ran
  float raceSeconds = 0.f;   // the race clock the HUD showed
  RaceOutcome outcome = RaceOutcome::Unfinished;
  // The player left (Home, Next) in the last frame: the end state is the one
  // that frame's own work left. Otherwise the scene went after the last frame
  // (a restart, the game closing) and the state is the one it went in.
  bool left = false;
};

struct Recording {
  std::string gameVersion;
  RaceStart start;
  std::vector<std::string> cars;  // the player's and the opponents' car objects, player first
  CarControls firstControls;      // before the first frame's steps, kept whole
  std::vector<RecordedFrame> frames;
  RaceEnd end;
  PoseTrack poses;

  // As the HUD's race clock read when the recording closed, so the time bar and the HUD agree.
  float totalSeconds() const { return end.raceSeconds; }
};

}  // namespace replay
