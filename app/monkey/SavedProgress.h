#pragma once
// What the player has earned, as the preference store holds it: the coins,
// every level's stars and the colours owned. The monkey compares one reading
// with the next to tell a fair change from a broken one.
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace engine {
class PreferenceStore;
}

struct SavedProgress {
  int32_t coins = 0;
  std::map<std::string, int32_t> stars;  // by "StarLevelN" key
  std::set<std::string> ownedColours;    // "carcolorVC" keys holding 1

  static SavedProgress read(const engine::PreferenceStore& prefs);
  // Colours owned now and not before, colour 0 (always free) aside.
  int boughtSince(const SavedProgress& before) const;
};
