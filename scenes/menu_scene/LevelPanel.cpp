/*
 * Builds the level selection panel: a grid of numbered buttons, one for each level the assets
 * count, with the level's name and a hidden row of three stars. A press hands its level number to
 * the controller's Level. The star rows go into AllStars in level order, so level n's row is the
 * nth one added here. Level files are read while the panel is built, for their names alone.
 */
#include <algorithm>
#include <string>

#include "menu/MainMenuController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/UiBuilder.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/menu_scene/MenuPanel.h"
#include "scenes/menu_scene/MenuUi.h"

namespace menu_scene {
namespace {

using uibuild::Place;

constexpr int kColumns = 4;
constexpr glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};

// The level's own name from its file, or just its number when the file cannot be read.
std::string levelName(const GameAssets& assets, int level) {
  std::string error;
  const auto spec = levels::loadLevel(assets.levels.file(level), error);
  if (!spec) engine::Log::error(error);
  // A file that loads but has an empty name falls back too, so level 7 then reads "Level 7".
  return spec && !spec->name.empty() ? spec->name : "Level " + std::to_string(level);
}

}  // namespace

void buildLevelPanel(engine::Scene& scene, const GameAssets& assets, MainMenuController& menu) {
  engine::SceneObject& levels = panel(scene, "LevelSelectionPanel", "Choose a level", menu);
  backButton(levels, menu);
  for (int level = 1; level <= assets.levels.count(); ++level) {
    const int column = (level - 1) % kColumns;
    const int row = (level - 1) / kColumns;
    // Each row centred, the last one too when it is short.
    const int inRow = std::min(kColumns, assets.levels.count() - row * kColumns);
    // Columns are 290 apart around the middle: a full row sits at -435, -145, 145 and 435. With 10
    // levels, level 9 has column 0 in a row of 2, so x = (0 - 0.5) * 290 = -145.
    const float x = (static_cast<float>(column) - (inRow - 1) / 2.f) * 290.f;
    const std::string number = std::to_string(level);
    ui::Button& button = uibuild::button(
        levels, "Level" + number, number, Place::at({0.5f, 0.f}, {270.f, 110.f}, {x, 210.f + row * 170.f}),
        ui::BoundAction("MainMenuController.Level", level, [&menu](int chosen) { menu.Level(chosen); }));
    // The number large in the upper part, the level's name under it.
    button.object().child(0)->getComponent<ui::RectTransform>()->setPosition({0.f, -16.f});
    uibuild::text(button.object(), "Name", levelName(assets, level), 26.f, Place::at({0.5f, 1.f}, {260.f, 36.f}, {0.f, -24.f}),
                  ui::HorizontalAlign::Centre, uibuild::colours::kButtonText)
        .setOutline(uibuild::colours::kOutline, 0.f);
    engine::SceneObject& stars =
        uibuild::group(button.object(), "Level" + number + "Stars", Place::at({0.5f, 1.f}, {150.f, 40.f}, {0.f, 30.f}));
    for (int k = 0; k < 3; ++k) {
      ui::Image& star = uibuild::image(stars, "Star" + std::to_string(k + 1),
                                       Place::at({0.5f, 0.5f}, {40.f, 40.f}, {(k - 1) * 46.f, 0.f}), kGold);
      star.setShape(ui::icons::star());
      star.setRaycastTarget(false);
      // Each star starts hidden while its row stays active, so stars can be switched on one by
      // one.
      star.object().setActive(false);
    }
    menu.AllStars.push_back(&stars);
  }
}

}  // namespace menu_scene
