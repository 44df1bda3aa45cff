#pragma once
// Records the race of its scene: the player's actions and the car's
// controls frame by frame, with each frame's real length, the player's pose
// ten times a second, the race clock and outcome; and the state every body is
// in at the end: after the frame the player leaves in (Home, Next), or as the
// scene goes. The recording then becomes the last race (see
// ReplayControl).
// Its object is the scene's first, so its step comes before the cars' and its
// late work sees the frame's controls as the next steps will.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"
#include "platform/vehicle/PlayerCar.h"
#include "replay/Recording.h"

class GPC;
class NewTiltControl;
namespace physics {
class Rigidbody;
}
namespace vehicle {
class AiDriver;
class VehicleController;
}
namespace race {
class RaceClock;
}

namespace replay {

class RaceRecorder : public engine::Component {
 public:
  explicit RaceRecorder(RaceStart start);

 protected:
  void onStart() override;
  void onPhysicsStep() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onDestroy() override;

 private:
  std::shared_ptr<Recording> recording_;
  // The player's controls as the next physics steps take them.
  CarControls controls();
  bool autopilotOn();
  // The autopilot is switched between frames (by scripts, tools and tests),
  // so a frame keeps whether it drove the frame's steps, as seen before them.
  void noteFrameStart();
  // The end state, taken once.
  void close();

  std::vector<RaceAction> actions_;  // of the frame under way
  bool frameStarted_ = false;
  bool leaving_ = false;  // the player left in the frame under way
  bool closed_ = false;   // and the recording ended with it
  bool autopilotAtStart_ = false;
  engine::Weak<GPC> gpc_;
  engine::Weak<race::RaceClock> clock_;
  engine::Weak<NewTiltControl> pitch_;
  vehicle::PlayerCar car_;
  // Of the player's car, asked every frame and step.
  engine::Neighbour<vehicle::AiDriver> driver_;
  engine::Neighbour<vehicle::VehicleController> controller_;
  engine::Neighbour<physics::Rigidbody> body_;
};

}  // namespace replay
