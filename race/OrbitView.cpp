#include "race/OrbitView.h"

#include "platform/vehicle/OrbitCamera.h"
#include "state/GPCState.h"

namespace race {

void OrbitView::onLateUpdate() {
  engine::SceneObject* drawn = view.get();
  auto* orbit = orbit_.on(object());
  // Without a car the orbit camera has not placed itself.
  if (!GPCState::isDrag || !drawn || !orbit || !orbit->car()) return;
  drawn->transform().setPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace race
