/*
 * Overwrites the names of direct children only; deeper descendants keep theirs.
 */
#include "race/ChildsRenamer.h"

#include <string>

#include "platform/engine/SceneObject.h"

void ChildsRenamer::ChildsRenamerFunction() {
  for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setName(std::to_string(i));
}
