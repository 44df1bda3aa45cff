#pragma once
// The replay's screen, on its own canvas over the race's HUD: while a
// recording drives the race it shows the REPLAY mark and the time bar (race
// time and total, a bar that fills as the replay goes, play/pause, the five
// speeds with the current one marked, and the ways out) and puts away the
// driving controls. (What the viewer still does to the race through keys,
// the replay player drops; the camera stays the viewer's.) Once the replay
// has played to its end the race's own end panel stands alone again.
//
// Keys: Space plays and pauses, [ and ] step the speed down and up,
// Escape (or the back key) ends the replay on the race's end panel.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "replay/ReplayControl.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace replay {

class ReplayBar : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> shown;  // the mark and the bar
  engine::Weak<ui::Text> time;              // "0:12.3 / 0:45.6"
  engine::Weak<ui::Image> progress;         // filled by the part played
  engine::Weak<engine::SceneObject> pauseFace;  // on the play/pause button while playing
  engine::Weak<engine::SceneObject> playFace;   // and while paused
  std::array<engine::Weak<ui::Image>, ReplayControl::kSpeeds.size()> speedButtons;
  glm::vec4 currentSpeedColour{1.f};
  glm::vec4 otherSpeedColour{0.5f};
  // Put away (switched off) while a replay runs.
  std::vector<engine::Weak<engine::SceneObject>> drivingControls;

  void PlayPause();
  // An index into ReplayControl::kSpeeds.
  void Speed(int index);
  // Ends the replay on the race's own end panel.
  void Exit();

 protected:
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  bool replaying();
  void readKeys();
  void show(const ReplayControl& control);
};

}  // namespace replay
