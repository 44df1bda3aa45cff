#pragma once
// Drives the race of its scene from a recording instead of the devices: each
// frame the engine runs is given the length of the next recorded frame (or
// none, while the replay waits at a slow speed or is paused, so nothing
// moves), the frame's actions are taken again through the race controller,
// and the car gets the recorded controls before the next physics steps. The
// player's own actions and the driving controls are shut out meanwhile, and
// the race writes its results to a copy of the preferences as they were, so
// replaying leaves the player's progress alone.
// Where the recording's end state was taken (after the frame the player
// left in, or as the scene went after the last frame: as the next frame
// begins), it compares the race's state with it: a replay that went another
// way says so instead of passing for the race it is not.
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/vehicle/PlayerCar.h"
#include "replay/Recording.h"

namespace race {
class RaceClock;
}

namespace engine {
class PreferenceStore;
class Scene;
}  // namespace engine
class GPC;

namespace replay {

class ReplayControl;

class ReplayPlayer : public engine::Component {
 public:
  // Puts the recording's start back (class-wide fields, random source,
  // preferences) and adds the player as the scene's first object; call first
  // thing when building the race scene.
  static ReplayPlayer& add(engine::Scene& scene, std::shared_ptr<const Recording> recording);

  explicit ReplayPlayer(std::shared_ptr<const Recording> recording);
  ~ReplayPlayer() override;

  const Recording& recording() const { return *recording_; }
  size_t framesPlayed() const { return next_; }
  bool atEnd() const { return next_ == recording_->frames.size(); }
  // Set at the recording's end (see above): whether the race ended as recorded.
  std::optional<bool> matched() const { return matched_; }
  uint64_t endHash() const { return endHash_; }

 protected:
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onDestroy() override;

 private:
  double frameLength(double clockLength);
  void setAutopilot(bool on);
  // The car's controls are left to the autopilot after a frame it drove, unless `whole`.
  void applyControls(const CarControls& controls, bool whole);
  void report();
  void judge();

  std::shared_ptr<const Recording> recording_;
  std::unique_ptr<engine::PreferenceStore> playerPrefs_;  // lent back when the scene goes
  // The run's own way of counting a long frame's steps, back when the scene goes.
  bool runCatchUp_ = false;
  int runMaxSteps_ = 0;
  engine::Weak<GPC> gpc_;
  vehicle::PlayerCar car_;
  size_t next_ = 0;         // the recorded frame to play next
  bool frameIsRecorded_ = false;  // the frame under way plays a recorded frame
  bool acting_ = false;     // the actions taken now are the recording's
  bool autopilot_ = false;
  engine::Weak<race::RaceClock> clock_;  // the HUD's, which the time bar follows
  uint64_t endHash_ = 0;
  std::optional<bool> matched_;
};

}  // namespace replay
