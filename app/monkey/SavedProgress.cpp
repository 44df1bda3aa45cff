/*
 * Reads coins, stars and owned colours out of the preference store by key prefix, and counts the
 * colours gained between two readings.
 */
#include "app/monkey/SavedProgress.h"

#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

SavedProgress SavedProgress::read(const engine::PreferenceStore& prefs) {
  SavedProgress progress;
  progress.coins = prefs.getInt(prefkeys::kTotalXp, 0);
  for (const auto& [key, value] : prefs.values()) {
    if (key.rfind("StarLevel", 0) == 0) progress.stars[key] = value;
    if (key.rfind("carcolor", 0) == 0 && value == 1) progress.ownedColours.insert(key);
  }
  return progress;
}

int SavedProgress::boughtSince(const SavedProgress& before) const {
  int bought = 0;
  // Taking the last character needs a non-empty key, which the "carcolor" prefix required by read
  // guarantees.
  for (const std::string& key : ownedColours)
    if (!before.ownedColours.count(key) && key.back() != '0') ++bought;
  return bought;
}
