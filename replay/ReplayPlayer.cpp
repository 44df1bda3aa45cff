/*
 * Replays a recorded race by stepping the live scene through its frames. add restores the start
 * and installs frameLength as the engine's source of frame lengths. For each frame, frameLength
 * decides whether a recorded one plays, onUpdate repeats its actions, and onLateUpdate sets its
 * controls and moves next_ on, so all three work on the same recorded frame. onDestroy gives the
 * engine back its own frame lengths, step settings and preferences.
 */
#include "replay/ReplayPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/BodyStateHash.h"
#include "platform/vehicle/DrivingButtons.h"
#include "platform/vehicle/VehicleController.h"
#include "race/Autopilot.h"
#include "race/GPC.h"
#include "race/NewTiltControl.h"
#include "race/RaceClock.h"
#include "replay/ReplayControl.h"

namespace replay {

ReplayPlayer& ReplayPlayer::add(engine::Scene& scene, std::shared_ptr<const Recording> recording) {
  engine::Engine& engine = scene.engine();
  // Both are read before restore() puts the recording's start in place, so onDestroy can bring
  // back the values the app ran with.
  const bool catchUp = engine.time().catchesUp();
  const int maxSteps = engine.time().maxStepsPerFrame();
  recording->start.restore(engine);
  auto prefs = std::make_unique<engine::PreferenceStore>(std::filesystem::path());
  for (const auto& [key, value] : recording->start.preferences) prefs->setInt(key, value);
  std::unique_ptr<engine::PreferenceStore> player = engine.swapPreferenceStore(std::move(prefs));
  // The player's progress reaches disk now: nothing writes it until the replay is over.
  player->save();
  auto& replayer = scene.createObject("ReplayPlayer").addComponent<ReplayPlayer>(std::move(recording));
  replayer.playerPrefs_ = std::move(player);
  replayer.runCatchUp_ = catchUp;
  replayer.runMaxSteps_ = maxSteps;
  engine.setFrameLength([&replayer](double clockLength) { return replayer.frameLength(clockLength); });
  return replayer;
}

ReplayPlayer::ReplayPlayer(std::shared_ptr<const Recording> recording) : recording_(std::move(recording)) {}

ReplayPlayer::~ReplayPlayer() = default;

double ReplayPlayer::frameLength(double clockLength) {
  ReplayControl& control = engine().service<ReplayControl>();
  frameIsRecorded_ = false;
  // Past the end the race goes on by itself, on real time, under its end panel.
  if (atEnd()) {
    if (!matched_) judge();
    return clockLength;
  }
  // A length of zero with frameIsRecorded_ still false holds the replay: next_ stays where it is,
  // so no recorded frame is lost. Taking the waiting flag clears it, so it holds a single frame.
  if (!control.playing() || control.takeWaitingFrame()) return 0.0;
  frameIsRecorded_ = true;
  const RecordedFrame& frame = recording_->frames[next_];
  setAutopilot(frame.controls.autopilot);
  return frame.length;
}

void ReplayPlayer::onStart() {
  if (engine::SceneObject* controller = engine().find(GPC::kObjectName)) {
    GPC* gpc = controller->getComponent<GPC>();
    gpc_.reset(gpc);
    if (gpc && gpc->AllPanels.size() > GPC::kHud && gpc->AllPanels[GPC::kHud])
      clock_.reset(gpc->AllPanels[GPC::kHud]->getComponent<race::RaceClock>());
    // Leaving stays the player's own: it is the way out of a replay.
    if (gpc) gpc->actionGate = [this](RaceAction action) { return acting_ || action == RaceAction::Leave; };
  }
  if (auto* controls = engine().findComponent<vehicle::DrivingButtons>()) controls->setEnabled(false);
  setAutopilot(recording_->firstControls.autopilot);
  // Passing true sets throttle, brake, steering and handbrake even if the autopilot drives the
  // first frame; later calls leave them to it.
  applyControls(recording_->firstControls, true);
  double recorded = 0.0;
  for (const RecordedFrame& frame : recording_->frames) recorded += frame.length;
  // 300 frames adding up to 5 seconds give 1/60. An empty recording skips this, which also avoids
  // dividing by zero.
  if (recorded > 0.0) engine().service<ReplayControl>().setRecordedFrameSeconds(recorded / recording_->frames.size());
  report();
}

void ReplayPlayer::onUpdate() {
  if (!frameIsRecorded_ || !gpc_) return;
  // The gate set in onStart refuses actions other than Leave unless acting_ is set, so the
  // recorded ones pass just during this loop.
  acting_ = true;
  for (RaceAction action : recording_->frames[next_].actions) {
    switch (action) {
      case RaceAction::Boost: gpc_->Boost(); break;
      case RaceAction::NotBoost: gpc_->NotBoost(); break;
      case RaceAction::Reset: gpc_->Reset(); break;
      case RaceAction::Pause: gpc_->Pause(); break;
      case RaceAction::Resume: gpc_->Resume(); break;
      case RaceAction::Continue: gpc_->PurcashedLive(1); break;
      case RaceAction::Leave: break;  // never kept: a recording ends there
    }
  }
  acting_ = false;
}

// Every frame, waiting ones too: whatever touched the controls since, the
// next steps take the recorded ones.
void ReplayPlayer::onLateUpdate() {
  if (frameIsRecorded_) {
    applyControls(recording_->frames[next_].controls, false);
    ++next_;
    if (atEnd() && recording_->end.left) judge();
  } else if (next_ > 0 && !atEnd()) {
    // next_ already points past the frame last played, so that frame's controls are at next_ - 1.
    applyControls(recording_->frames[next_ - 1].controls, false);
  }
  report();
}

// As the recording's scene went: after the last frame's own destruction.
void ReplayPlayer::judge() {
  endHash_ = physics::BodyStateHash::of(engine().scene()).value;
  matched_ = endHash_ == recording_->end.bodyHash;
  if (!*matched_) engine::Log::error("the replay did not end as the race it replays: it went another way");
}

void ReplayPlayer::setAutopilot(bool on) {
  if (on == autopilot_) return;
  if (const std::string problem = race::setAutopilot(engine(), on); !problem.empty())
    engine::Log::warning("replay: " + problem);
  // Set even after a failure, so a problem is warned about once per change and not on each frame.
  autopilot_ = on;
}

void ReplayPlayer::applyControls(const CarControls& controls, bool whole) {
  if (gpc_)
    if (auto* pitch = gpc_->object().getComponent<NewTiltControl>()) {
      pitch->UpBool = controls.pitchUp;
      pitch->DownBool = controls.pitchDown;
    }
  // The pitch flags above are written even then; just the car's four inputs are left to the
  // autopilot.
  if (controls.autopilot && !whole) return;
  engine::SceneObject* player = car_.get(engine());
  if (auto* car = player ? player->getComponent<vehicle::VehicleController>() : nullptr) {
    car->setThrottle(controls.throttle);
    car->setBrake(controls.brake);
    car->setSteering(controls.steering);
    car->setHandbrake(controls.handbrake);
  }
}

void ReplayPlayer::report() {
  // next_ grows only in frames that began before the end, so the subtraction cannot wrap. 300
  // frames with 120 played report 180, and 0 tells the service that the replay is at its end.
  engine().service<ReplayControl>().setProgress(true, clock_ ? clock_->seconds() : 0.f, recording_->totalSeconds(),
                                                static_cast<int>(recording_->frames.size() - next_));
}

void ReplayPlayer::onDestroy() {
  engine().setFrameLength({});
  engine().time().setCatchUp(runCatchUp_);
  engine().time().setMaxStepsPerFrame(runMaxSteps_);
  // The gate captured this, so it must not outlive the component.
  if (gpc_) gpc_->actionGate = nullptr;
  // The store swapped out is dropped here, and the results the replayed race wrote to it go with
  // it.
  if (playerPrefs_) engine().swapPreferenceStore(std::move(playerPrefs_));
  engine().service<ReplayControl>().setProgress(false, 0.f, 0.f, 0);
}

}  // namespace replay
