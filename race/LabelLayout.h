#pragma once
// Places every world label of the scene once a frame (see WorldLabel.h),
// after the cameras have moved: put it on an object made after them. A label
// whose object the camera cannot show hides. Labels never cover each other:
// the foremost ones (the player's) keep their place, then the nearest of the
// rest keeps its place and each farther one climbs above those already
// placed, so two cars side by side show their names one over the other. A
// label that would have to climb far, or would cover a foremost one, stays
// where it is but fades (through its canvas group) so the one in front reads.
// Which labels show is settled every frame (their canvases are part of the
// scene's state); where they stand and how they fade, only when a frame is drawn.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "race/WorldLabel.h"

namespace render {
class Camera;
}
namespace ui {
class Canvas;
}

namespace race {

class LabelLayout : public engine::Component {
 public:
  // The labels show only while this is active (the HUD: none over a panel); none set: always.
  engine::Weak<engine::SceneObject> shownWith;

  static constexpr float kSpacing = 4.f;    // reference units between stacked labels
  static constexpr float kMaxClimb = 60.f;  // reference units a label climbs at most
  static constexpr float kFaded = 0.3f;     // the alpha of a label that gives way

 protected:
  void onStart() override;
  void onLateUpdate() override;
  void onPrepareDraw() override;

 private:
  struct Block {
    glm::vec2 min, max;  // reference units, relative to the label's point
  };
  struct Shown {
    WorldLabel* label;
    ui::Canvas* canvas;
    WorldLabel::Spot spot;
    glm::vec2 point;  // where its elements are pinned
    float distance;
  };
  // Shows the labels the camera can show and hides the others; the shown
  // ones go to `shown` when it is given (only drawing places them).
  void showOrHide(const glm::vec2& window, std::vector<Shown>* shown);
  const render::Camera* mainCamera();
  static Block blockOf(const WorldLabel& label);

  engine::Weak<render::Camera> camera_;
  std::vector<engine::Weak<WorldLabel>> labels_;
  std::vector<engine::Neighbour<ui::Canvas>> canvases_;  // each label's, asked every frame
};

}  // namespace race
