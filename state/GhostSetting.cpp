#include "state/GhostSetting.h"

#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace ghost_setting {

// Anything but an explicit 0 reads as on, so a damaged value never hides the ghost for good.
bool on(const engine::PreferenceStore& prefs) { return prefs.getInt(prefkeys::kGhost, 1) != 0; }

void set(engine::PreferenceStore& prefs, bool on) { prefs.setInt(prefkeys::kGhost, on ? 1 : 0); }

}  // namespace ghost_setting
