#pragma once
// Shows the on-screen controls of the steering scheme in use, as the driving
// controls' shared switches say: the left and right buttons, or tilt steering
// with its centre button and the brake moved to the left button's place, or
// the steering wheel. The scheme button's label names the scheme.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"

namespace ui {
class RectTransform;
class Text;
}  // namespace ui

namespace race {

class SchemeLayout : public engine::Component {
 public:
  // Where an element sits: its anchor in the HUD and its offset from it.
  struct Spot {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.f};
  };

  engine::Weak<engine::SceneObject> left;
  engine::Weak<engine::SceneObject> right;
  engine::Weak<engine::SceneObject> wheel;
  engine::Weak<engine::SceneObject> tiltCentre;
  engine::Weak<ui::RectTransform> brake;
  Spot brakeOwnSpot;
  Spot brakeTiltSpot;
  engine::Weak<ui::Text> schemeLabel;

 protected:
  void onUpdate() override;

 private:
  static void show(const engine::Weak<engine::SceneObject>& element, bool shown);
};

}  // namespace race
