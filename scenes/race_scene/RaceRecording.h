#pragma once
// Every race is recorded, unless it is the replay the replay control asked
// for, which is then played instead of the devices. Called first when the
// race scene is built: a replay puts back the level and car chosen before the
// rest of the scene reads them.
struct GameAssets;

namespace engine {
class Scene;
}

namespace race_scene {

void addRaceRecording(engine::Scene& scene, const GameAssets& assets);

}  // namespace race_scene
