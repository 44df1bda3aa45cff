#pragma once
// The automation dump: one JSON object with the engine's clocks, every
// preference key, every class-wide field, the active UI objects and the cars.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace automation {

nlohmann::ordered_json dumpState(engine::Engine& engine, bool allObjects);
// Path, tag, active state, and what its components describe (text, fill, ...).
nlohmann::ordered_json describeObject(const engine::SceneObject& object);

}  // namespace automation
