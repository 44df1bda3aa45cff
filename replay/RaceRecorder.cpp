/*
 * Gathers a race into one shared Recording. onStart hooks the action gate and hands the recording
 * over as the race under way; each physics step is counted and some are sampled for the pose;
 * onLateUpdate turns the queued actions and the present controls into one frame. close() takes the
 * end state, in the frame the player leaves or else in onDestroy, and after it no frame, step or
 * action is added.
 */
#include "replay/RaceRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BodyStateHash.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "race/GPC.h"
#include "race/NewTiltControl.h"
#include "race/RaceClock.h"
#include "replay/Compatibility.h"
#include "replay/ReplayControl.h"

namespace replay {

RaceRecorder::RaceRecorder(RaceStart start) : recording_(std::make_shared<Recording>()) {
  recording_->gameVersion = kGameVersion;
  recording_->start = std::move(start);
}

bool RaceRecorder::autopilotOn() {
  engine::SceneObject* player = car_.get(engine());
  const auto* driver = player ? driver_.on(*player) : nullptr;
  return driver && driver->isActiveAndEnabled();
}

CarControls RaceRecorder::controls() {
  CarControls controls;
  if (const NewTiltControl* pitch = pitch_.get()) {
    controls.pitchUp = pitch->UpBool;
    controls.pitchDown = pitch->DownBool;
  }
  controls.autopilot = autopilotOn();
  engine::SceneObject* player = car_.get(engine());
  if (!player) return controls;
  if (const auto* driven = controller_.on(*player)) {
    controls.throttle = driven->throttle();
    controls.brake = driven->brake();
    controls.steering = driven->steering();
    controls.handbrake = driven->handbrake();
  }
  return controls;
}

void RaceRecorder::onStart() {
  if (engine::SceneObject* controller = engine().find(GPC::kObjectName)) {
    GPC* gpc = controller->getComponent<GPC>();
    gpc_.reset(gpc);
    if (gpc) {
      // The gate answers true to every action. Leave is not queued: it sets the flag on which
      // onLateUpdate closes the recording. The lambda holds `this`, so onDestroy has to take it
      // out again.
      gpc->actionGate = [this](RaceAction action) {
        if (action == RaceAction::Leave)
          leaving_ = true;
        else if (!closed_)
          actions_.push_back(action);
        return true;
      };
      pitch_.reset(controller->getComponent<NewTiltControl>());
      if (gpc->AllPanels.size() > GPC::kHud && gpc->AllPanels[GPC::kHud])
        clock_.reset(gpc->AllPanels[GPC::kHud]->getComponent<race::RaceClock>());
    }
  }
  if (engine::SceneObject* player = car_.get(engine())) recording_->cars.push_back(player->name());
  for (const auto& object : engine().scene().objects())
    if (object->getComponent<vehicle::VehicleController>() && !object->compareTag(vehicle::kPlayerTag))
      recording_->cars.push_back(object->name());
  recording_->firstControls = controls();
  engine().service<ReplayControl>().setRaceUnderWay(recording_);
}

void RaceRecorder::noteFrameStart() {
  // The first call in a frame counts and the later ones return here; onLateUpdate clears the flag.
  // A frame without physics steps still gets its reading, from onUpdate or onLateUpdate.
  if (frameStarted_) return;
  frameStarted_ = true;
  autopilotAtStart_ = autopilotOn();
}

void RaceRecorder::onUpdate() {
  if (!closed_) noteFrameStart();
}

void RaceRecorder::onPhysicsStep() {
  if (closed_) return;
  noteFrameStart();
  RaceEnd& end = recording_->end;
  // Tested before the count goes up, so samples fall at counts 0, 5, 10 and show the body after
  // that many finished steps.
  if (end.steps % PoseTrack::kSampleSteps == 0)
    if (engine::SceneObject* player = car_.get(engine()))
      if (const auto* body = body_.on(*player))
        recording_->poses.add({body->position(), body->rotation()});
  ++end.steps;
}

void RaceRecorder::onLateUpdate() {
  if (closed_) return;
  noteFrameStart();
  // After a frame the autopilot drove, the controls are its own and come again
  // in the replay; otherwise they are what the player gave the car.
  CarControls now = controls();
  // The fields not named take their defaults, so throttle, brake and steering are stored as 0 and
  // the handbrake as off.
  if (autopilotAtStart_) now = {.pitchUp = now.pitchUp, .pitchDown = now.pitchDown};
  now.autopilot = autopilotAtStart_;
  recording_->frames.push_back({engine().time().realFrameLength(), std::move(actions_), now});
  // A moved-from vector is in no specified state; clearing it makes sure the next frame starts
  // empty.
  actions_.clear();
  frameStarted_ = false;
  RaceEnd& end = recording_->end;
  if (clock_) end.raceSeconds = clock_->seconds();
  // Written anew each frame, so the last one stands; with both flags set the race counts as won.
  end.outcome = GPC::isComplete ? RaceOutcome::Won : GPC::isFail ? RaceOutcome::Lost : RaceOutcome::Unfinished;
  // Comes after the frame is stored, so the frame of leaving is the recording's last.
  if (leaving_) close();
}

void RaceRecorder::close() {
  closed_ = true;
  RaceEnd& end = recording_->end;
  const physics::BodyStateHash state = physics::BodyStateHash::of(engine().scene());
  end.bodyHash = state.value;
  end.bodies = state.bodies;
  end.left = leaving_;
}

// The scene's first object goes first: every body still stands as the last
// frame left it, past that frame's own destruction.
void RaceRecorder::onDestroy() {
  if (gpc_) gpc_->actionGate = nullptr;
  // A race the player left is closed already; closing again would replace its end state with a
  // later one.
  if (!closed_) close();
  if (!recording_->frames.empty()) engine().service<ReplayControl>().keepRace(recording_);
}

}  // namespace replay
