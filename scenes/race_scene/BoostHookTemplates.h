#pragma once
// Every car of the race, the opponents' included, carries the race's boost
// hook in its car controller: the boost flag is class-wide, so while the
// player boosts every car runs boosted.
#include <vector>

#include "platform/engine/Template.h"

namespace race_scene {

// The same templates, each also installing the hook on the car it makes.
std::vector<engine::TemplateRef> withBoostHook(const std::vector<engine::TemplateRef>& cars);

}  // namespace race_scene
