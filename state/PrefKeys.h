#pragma once
// Every key the game reads or writes in the preference store. Keys are
// case-sensitive and already live in players' saved data, so their spelling
// never changes.
#include <string>
#include <vector>

namespace prefkeys {

inline constexpr const char* kTotalXp = "TotalXp";                // the coin balance
inline constexpr const char* kNosCollected = "NosCollected";      // nitro charges carried into the next race
inline constexpr const char* kMusic = "Music";                    // 0 = music on, 1 = music off
inline constexpr const char* kVehicleControl = "VehicleControl";  // driving-control scheme 0, 1 or 2
inline constexpr const char* kCurrentVehiclePP = "CurrentVehiclePP";  // the chosen vehicle 0..3
inline constexpr const char* kPrivacyPolicy = "privacyPolicy";    // 1 once the privacy terms are accepted
inline constexpr const char* kGhost = "Ghost";                    // 1 = the level's best run drives along, 0 = not

inline constexpr int kVehicleCount = 4;
inline constexpr int kColoursPerVehicle = 5;

// Best stars won on a level: absent, 1 or 3. The index counts levels from 0,
// so the race passes its level number minus 1.
std::string StarLevelKey(int levelIndex);
// 1 while that paint colour of that vehicle is owned. The two numbers follow
// each other with no separator, so "carcolor23" is vehicle 2, colour 3.
std::string CarColorKey(int vehicle, int colour);

// Every concrete key the game can touch, for state dumps: the plain keys, the
// star keys of levels 0..levelCount-1, and every vehicle's colours.
std::vector<std::string> allKeys(int levelCount);

}  // namespace prefkeys
