/*
 * Builds the numbered preference keys and lists them after the plain ones, so a dump spells each
 * key through the same functions as a single lookup.
 */
#include "state/PrefKeys.h"

namespace prefkeys {

std::string StarLevelKey(int levelIndex) { return "StarLevel" + std::to_string(levelIndex); }

std::string CarColorKey(int vehicle, int colour) {
  return "carcolor" + std::to_string(vehicle) + std::to_string(colour);
}

std::vector<std::string> allKeys(int levelCount) {
  // A levelCount of 0 adds no star keys and leaves 7 plain and 4 x 5 colour keys.
  std::vector<std::string> keys{kTotalXp, kNosCollected, kMusic, kVehicleControl, kCurrentVehiclePP, kPrivacyPolicy, kGhost};
  for (int level = 0; level < levelCount; ++level) keys.push_back(StarLevelKey(level));
  for (int vehicle = 0; vehicle < kVehicleCount; ++vehicle) {
    for (int colour = 0; colour < kColoursPerVehicle; ++colour) keys.push_back(CarColorKey(vehicle, colour));
  }
  return keys;
}

}  // namespace prefkeys
