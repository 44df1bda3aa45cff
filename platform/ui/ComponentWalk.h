#pragma once
// The living components of one type on an object, in order, handed to a
// visitor one by one. The UI looks over every element's components each
// frame, and getComponents would make a list for every look.
#include "platform/engine/SceneObject.h"

namespace ui {

template <typename T, typename Visit>
void forEachComponent(const engine::SceneObject& object, Visit&& visit) {
  for (const auto& c : object.components())
    if (auto* match = dynamic_cast<T*>(c.get()); match && c->alive()) visit(*match);
}

}  // namespace ui
