#pragma once
// The race view and the orbit camera share the screen: the view is the chase
// camera's, except while the player drags over it, when it is the orbit
// camera's. It sits on the orbit camera's object, after the OrbitCamera, and
// moves the drawing camera (the chase camera's object) to the orbit camera's
// place once both have placed themselves for the frame. The chase camera
// takes the borrowed place as the start of its swing, so when the drag ends
// the view swings back behind the car from where the drag left it.
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"

namespace vehicle {
class OrbitCamera;
}

namespace race {

class OrbitView : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> view;

 protected:
  void onLateUpdate() override;

 private:
  engine::Neighbour<vehicle::OrbitCamera> orbit_;
};

}  // namespace race
