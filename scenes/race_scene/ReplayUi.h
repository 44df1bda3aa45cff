#pragma once
// The replay's screen over the race's HUD ("ReplayHud"): the REPLAY mark at
// the top and the time bar at the bottom, with the names automation taps
// ("ReplayHud/Bar/PlayPause", "ReplayHud/Bar/Speed2", "ReplayHud/Bar/Exit",
// "ReplayHud/Bar/Home"). It shows only while a recording drives the race.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class GPC;

namespace race_scene {

// `hud` is the race's HUD, whose driving controls the replay puts away.
void buildReplayUi(engine::Scene& scene, engine::SceneObject& hud, GPC& controller);

}  // namespace race_scene
