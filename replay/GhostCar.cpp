#include "replay/GhostCar.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "replay/ReplayControl.h"

namespace replay {

void GhostCar::onLateUpdate() {
  if (track_.empty()) return;
  // A replay shows the race as it was driven; the best run may be another by now.
  if (engine().service<ReplayControl>().running()) {
    object().setActive(false);
    return;
  }
  // Dynamic bodies are drawn between their last two steps by the part of the
  // next step that has passed: the ghost is drawn at the same moment.
  const double fraction = std::clamp(engine().time().stepFraction(), 0.0, 1.0);
  const long steps = physics::PhysicsWorld::of(object().scene()).stepCount();
  const float seconds =
      static_cast<float>(std::max(0.0, static_cast<double>(steps) - 1.0 + fraction) * engine::Time::kFixedStep);
  if (seconds > track_.duration()) {
    object().setActive(false);
    return;
  }
  const Pose pose = track_.at(seconds);
  object().transform().setPosition(pose.position);
  object().transform().setRotation(pose.rotation);
}

}  // namespace replay
