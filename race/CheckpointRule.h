#pragma once
// Both cars' trigger handlers keep the furthest checkpoint taken: a new one
// counts only when its number is higher than the last one's.
#include "platform/engine/Weak.h"

namespace engine {
class SceneObject;
}

namespace race {

void takeCheckpoint(engine::Weak<engine::SceneObject>& last, engine::SceneObject& entering);

}  // namespace race
