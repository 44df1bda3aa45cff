#pragma once
// The rewarded-video pieces the scenes share: the service (in the splash,
// ahead of its initialiser), an initialiser per scene, watch-video buttons,
// and the coin credit that counts a coins reward up on a text.
#include <string>

#include "scenes/UiBuilder.h"

namespace audio {
class ClipLibrary;
}
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace ui {
class Text;
}

namespace reward_parts {

void addAdService(engine::Scene& scene);
void addAdInitializer(engine::Scene& scene);
// A button whose label is its first child; a continue button asks for a continue instead of coins.
void watchVideoButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                      const uibuild::Place& place, bool forCoins);
void addCoinCredit(engine::Scene& scene, ui::Text& counted, const audio::ClipLibrary& clips);

}  // namespace reward_parts
