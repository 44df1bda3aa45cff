#pragma once
// The Ghost setting: whether a race shows the level's best run as a
// see-through car driving along. On until the player switches it off.
namespace engine {
class PreferenceStore;
}

namespace ghost_setting {

bool on(const engine::PreferenceStore& prefs);
void set(engine::PreferenceStore& prefs, bool on);

}  // namespace ghost_setting
