/*
 * Updates a car's last checkpoint: the first is stored whatever its name, and a later one is
 * dropped when either name yields no number.
 */
#include "race/CheckpointRule.h"

#include "platform/engine/SceneObject.h"
#include "race/SceneLookup.h"

namespace race {

void takeCheckpoint(engine::Weak<engine::SceneObject>& last, engine::SceneObject& entering) {
  if (!last) {
    last.reset(&entering);
    return;
  }
  long enteringNumber = 0, lastNumber = 0;
  if (!checkpointNumber(entering.name(), enteringNumber) || !checkpointNumber(last->name(), lastNumber)) return;
  if (enteringNumber > lastNumber) last.reset(&entering);
}

}  // namespace race
