#pragma once
// The car templates of the race scene: the four player cars (garage order)
// and the six opponents, the first three named "1stEnemy", "2ndEnemy" and
// "3rdEnemy" (the only ones the race draws from). Each carries its labels
// over it (see CarLabels.h).
#include <vector>

#include "platform/engine/Template.h"

struct GameAssets;

namespace race_scene {

std::vector<engine::TemplateRef> playerCarTemplates(const GameAssets& assets);
// `pace` is the level's opponent pace (see LevelSpec::opponentPace).
std::vector<engine::TemplateRef> opponentTemplates(const GameAssets& assets, float pace);

}  // namespace race_scene
