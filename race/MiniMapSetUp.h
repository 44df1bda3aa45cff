#pragma once
// The race's set-up of its mini-map, run when the map starts: it follows the
// player's car, with a ceiling of 350 (2000 on level 9, the big one), and
// marks the three cars.
namespace minimap {
class MiniMap;
}

namespace race {

constexpr float kMapCeiling = 350.f;
constexpr float kBigLevelMapCeiling = 2000.f;
constexpr int kBigLevel = 9;

void setUpMiniMap(minimap::MiniMap& map);

}  // namespace race
