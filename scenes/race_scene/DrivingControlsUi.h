#pragma once
// The HUD's driving controls: the throttle and brake, the steering of the
// three schemes (left and right buttons, the tilt centre button, the
// steering wheel), the scheme and camera buttons, and the components that
// read them: the driving controls, which drive the player's car, the
// auto-accelerate option, tilt steering's settings and the scheme layout.
namespace engine {
class SceneObject;
}
namespace ui {
class HoldButton;
}
namespace vehicle {
class DrivingButtons;
}

namespace race_scene {

// `nitro` is the HUD's nitro button, which the driving controls read too.
vehicle::DrivingButtons& buildDrivingControls(engine::SceneObject& hud, ui::HoldButton& nitro);

}  // namespace race_scene
