/*
 * Builds the menu's coin counter, main panel, music object, share notice, settings, exit question,
 * loading screen and privacy consent. The builders leave pointers to what they make in the
 * controller, which switches panels and button faces through them, so the order of the push_back
 * calls is part of the contract. Layering comes from the canvas sort orders: panels at 1, coins at
 * 5, loading at 30, the share notice at 40 and consent at 50. buildMainPanels has to run before
 * buildOtherPanels to keep the main panel ahead in AllPanels.
 */
#include <string>
#include <tuple>

#include "menu/GhostToggle.h"
#include "menu/LoadingBar.h"
#include "menu/MainMenuController.h"
#include "menu/TimedNotice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/RewardParts.h"
#include "scenes/UiBuilder.h"
#include "scenes/menu_scene/MenuPanel.h"
#include "scenes/menu_scene/MenuUi.h"
#include "state/Settings.h"

namespace menu_scene {
namespace {

using uibuild::Place;

constexpr glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};
constexpr glm::vec4 kMuted{0.35f, 0.4f, 0.5f, 1.f};

// The counter has a canvas of its own above the panels and is not in AllPanels, so switching
// panels leaves it alone. menu.Coins has to be set here before buildMenuScene takes its Text for
// the coin credit.
void buildCoins(engine::Scene& scene, MainMenuController& menu) {
  engine::SceneObject& top = uibuild::canvas(scene, "MenuHud", 5);
  uibuild::image(top, "CoinPlate", Place::at({1.f, 0.f}, {250.f, 70.f}, {-150.f, 50.f}), uibuild::colours::kPanel,
                 35.f);
  uibuild::image(top, "CoinIcon", Place::at({1.f, 0.f}, {46.f, 46.f}, {-240.f, 50.f}), kGold, 23.f);
  menu.Coins = &uibuild::text(top, "Coins", "0", 40.f, Place::at({1.f, 0.f}, {170.f, 60.f}, {-120.f, 50.f}),
                              ui::HorizontalAlign::Right, kGold)
                    .object();
}

void buildMainPanel(engine::Scene& scene, MainMenuController& menu) {
  // Made without panel(), because this one stays active and has its title on the left rather than
  // centred at the top.
  engine::SceneObject& main = uibuild::canvas(scene, "MainPanel", 1);
  menu.AllPanels.push_back(&main);
  uibuild::text(main, "Title", "Gravadrome", 110.f, Place::at({0.f, 0.f}, {700.f, 140.f}, {390.f, 120.f}),
                ui::HorizontalAlign::Centre, kGold);
  uibuild::text(main, "Tagline", "stunt racing in the sky", 34.f, Place::at({0.f, 0.f}, {700.f, 50.f}, {390.f, 200.f}));
  struct Entry {
    const char* object;
    const char* label;
    const char* operation;
    void (MainMenuController::*call)();
  };
  // The operation appears twice, as the text that names the action and as the member pointer that
  // runs; keep the two in step.
  const Entry entries[] = {
      {"PlayButton", "Play", "VehicleSelection", &MainMenuController::VehicleSelection},
      {"SettingsButton", "Settings", "Settings", &MainMenuController::Settings},
      {"ShareButton", "Share", "ShareIt", &MainMenuController::ShareIt},
      {"RateButton", "Rate us", "RateUs", &MainMenuController::RateUs},
      {"MoreButton", "More games", "More", &MainMenuController::More},
      {"ExitButton", "Exit", "Exit", &MainMenuController::Exit},
  };
  float y = 290.f;
  for (const Entry& e : entries) {
    // The large button is picked by its operation, not by its label or place in the table, so
    // renaming or reordering entries keeps it large.
    const bool big = e.call == &MainMenuController::VehicleSelection;
    uibuild::button(main, e.object, e.label, Place::at({0.f, 0.f}, {big ? 380.f : 320.f, big ? 86.f : 64.f}, {390.f, y}),
                    call(menu, e.operation, e.call), big ? uibuild::colours::kButton : glm::vec4(0.85f, 0.87f, 0.92f, 1.f));
    // The step depends on the button just placed: Play at 290 moves Settings to 382, and the rest
    // follow at 452, 522, 592 and 662. That leaves 17 units under the 86 high button and 6 between
    // the 64 high ones.
    y += big ? 92.f : 70.f;
  }
  reward_parts::watchVideoButton(main, "WatchVideoButton", "Free 100 coins",
                                 Place::at({1.f, 0.f}, {330.f, 60.f}, {-190.f, 125.f}), true);
}

void buildMusic(engine::Scene& scene, const GameAssets& assets, MainMenuController& menu) {
  engine::SceneObject& music = scene.createObject("MusicObj");
  music.addComponent<audio::AudioSource>(audio::AudioSource::Settings{
      .clip = assets.clips.menuMusic(), .voice = {.volume = 0.45f, .loop = true}, .playOnEnable = true});
  // The source plays on enable, so activating this object is what starts the looping music.
  music.setActive(false);
  menu.MusicObj = &music;
}

void buildShareNotice(engine::Scene& scene, MainMenuController& menu) {
  engine::SceneObject& notice = uibuild::canvas(scene, "ShareNotice", 40);
  // The plate takes no raycasts, so it does not block presses on whatever lies beneath it.
  uibuild::image(notice, "Plate", Place::at({1.f, 1.f}, {560.f, 70.f}, {-320.f, -70.f}), uibuild::colours::kPanel, 35.f)
      .setRaycastTarget(false);
  uibuild::text(notice, "Text", "Copied to the clipboard to share", 30.f,
                Place::at({1.f, 1.f}, {540.f, 60.f}, {-320.f, -70.f}));
  notice.addComponent<TimedNotice>().seconds = 3.f;
  // Left inactive after its duration is set; the controller reaches it through shareNotice, as it
  // is not one of AllPanels.
  notice.setActive(false);
  menu.shareNotice = &notice;
}

}  // namespace

void buildMainPanels(engine::Scene& scene, const GameAssets& assets, MainMenuController& menu) {
  buildCoins(scene, menu);
  buildMainPanel(scene, menu);
  buildMusic(scene, assets, menu);
  buildShareNotice(scene, menu);
}

void buildOtherPanels(engine::Scene& scene, MainMenuController& menu) {
  // Settings: the music toggle's two faces, the three steering schemes (the
  // scheme in use shows its plate instead of its button) and the ghost's faces.
  engine::SceneObject& settings = panel(scene, "SettingsPanel", "Settings", menu);
  uibuild::text(settings, "MusicLabel", "Music", 40.f, Place::at({0.5f, 0.5f}, {300.f, 60.f}, {-170.f, -110.f}));
  // Both faces share one slot and one action, so just one of them should be active at a time.
  // MusicBtns receives On first and Off second; offset chooses nothing but the colour.
  for (const auto& [name, label, offset] : {std::tuple{"MusicOn", "On", 0}, std::tuple{"MusicOff", "Off", 1}}) {
    ui::Button& face = uibuild::button(settings, name, label, Place::at({0.5f, 0.5f}, {200.f, 70.f}, {120.f, -110.f}),
                                       call(menu, "MusicOnOff", &MainMenuController::MusicOnOff),
                                       offset == 0 ? uibuild::colours::kButton : kMuted);
    menu.MusicBtns.push_back(&face.object());
  }
  uibuild::text(settings, "SteeringLabel", "Steering", 40.f, Place::at({0.5f, 0.5f}, {300.f, 60.f}, {0.f, 0.f}));
  const char* schemes[] = {"Buttons", "Tilt", "Wheel"};
  // Slots are centred at -195, 0 and 195, which leaves 15 units between the 180 wide buttons. The
  // plate and its "(on)" text are built before the button in the same slot, so the button covers
  // them until it is hidden.
  for (int i = 0; i < 3; ++i) {
    const Place slot = Place::at({0.5f, 0.5f}, {180.f, 70.f}, {(i - 1) * 195.f, 90.f});
    uibuild::image(settings, std::string("Scheme") + std::to_string(i) + "InUse", slot, kGold, 14.f);
    uibuild::text(settings, std::string("Scheme") + std::to_string(i) + "Name", std::string(schemes[i]) + " (on)", 28.f,
                  slot, ui::HorizontalAlign::Centre, uibuild::colours::kButtonText)
        .setOutline(uibuild::colours::kOutline, 0.f);
    ui::Button& choice = uibuild::button(
        settings, "ControlButton" + std::to_string(i), schemes[i], slot,
        ui::BoundAction("MainMenuController.BusControls", i, [&menu](int scheme) { menu.BusControls(scheme); }),
        glm::vec4(0.85f, 0.87f, 0.92f, 1.f));
    // The position among the buttons added here equals the scheme number passed to BusControls: 0
    // for Buttons, 1 for Tilt, 2 for Wheel.
    menu.ControlButtons.push_back(&choice.object());
  }
  // The ghost's two faces, like the music's: the one for the stored value shows.
  uibuild::text(settings, "GhostLabel", "Ghost", 40.f, Place::at({0.5f, 0.5f}, {300.f, 60.f}, {-170.f, 200.f}));
  // Added before the faces because their actions capture it and the loop fills its two references.
  // It sits on the panel, so hiding a face does not switch it off.
  auto& ghost = settings.addComponent<GhostToggle>();
  for (const auto& [name, label, offset] : {std::tuple{"GhostOn", "On", 0}, std::tuple{"GhostOff", "Off", 1}}) {
    ui::Button& face = uibuild::button(
        settings, name, label, Place::at({0.5f, 0.5f}, {200.f, 70.f}, {120.f, 200.f}),
        ui::BoundAction("GhostToggle.Toggle", [&ghost] { ghost.Toggle(); }), offset == 0 ? uibuild::colours::kButton : kMuted);
    (offset == 0 ? ghost.onFace : ghost.offFace).reset(&face.object());
  }
  backButton(settings, menu);

  // There is no back button here: the player leaves by Yes or No.
  engine::SceneObject& exit = panel(scene, "ExitPanel", "Leave the game?", menu);
  uibuild::button(exit, "YesButton", "Yes", Place::at({0.5f, 0.5f}, {200.f, 80.f}, {-120.f, 60.f}),
                  call(menu, "Yes", &MainMenuController::Yes));
  uibuild::button(exit, "NoButton", "No", Place::at({0.5f, 0.5f}, {200.f, 80.f}, {120.f, 60.f}),
                  call(menu, "No", &MainMenuController::No));

  // Sort order 30 and an opaque backdrop cover the coin counter as well as the panels.
  engine::SceneObject& loading = uibuild::canvas(scene, "LoadingPanel", 30);
  uibuild::image(loading, "Backdrop", Place::fill(), glm::vec4(0.05f, 0.07f, 0.16f, 1.f));
  uibuild::text(loading, "Title", "Loading...", 64.f, Place::at({0.5f, 0.5f}, {700.f, 100.f}, {0.f, -40.f}));
  uibuild::image(loading, "BarTrack", Place::at({0.5f, 0.5f}, {600.f, 28.f}, {0.f, 60.f}), kMuted, 14.f);
  // Same place and size as the track, and built after it, so the gold fill lies over the muted
  // bar.
  ui::Image& bar = uibuild::image(loading, "Bar", Place::at({0.5f, 0.5f}, {600.f, 28.f}, {0.f, 60.f}), kGold, 14.f);
  bar.setFillMethod(ui::FillMethod::Horizontal);
  auto& progress = loading.addComponent<LoadingBar>();
  progress.bar = &bar;
  // Taken from the controller's own delay, so changing that constant changes the bar's time with
  // it.
  progress.seconds = MainMenuController::kLoadingDelay;
  loading.setActive(false);
  menu.AllPanels.push_back(&loading);

  // Consent: over everything until the player agrees; not one of AllPanels.
  engine::SceneObject& consent = uibuild::canvas(scene, "PrivacyPolicyPanel", 50);
  // Unlike the share notice's plate, this full-screen image is not taken out of raycasts, so it
  // can catch presses meant for the menu below.
  uibuild::image(consent, "Backdrop", Place::fill(), glm::vec4(0.f, 0.f, 0.f, 0.6f));
  uibuild::image(consent, "Panel", Place::at({0.5f, 0.5f}, {760.f, 520.f}), glm::vec4(0.06f, 0.08f, 0.14f, 1.f), 28.f);
  uibuild::text(consent, "Title", "Your privacy", 56.f, Place::at({0.5f, 0.5f}, {700.f, 80.f}, {0.f, -190.f}));
  ui::Text& terms = uibuild::text(
      consent, "Terms",
      "Gravadrome keeps your progress on this device. Videos you choose to watch for rewards come from an "
      "advertising service, which may use information about your device. Read the privacy policy to learn more, "
      "and agree to play.",
      28.f, Place::at({0.5f, 0.5f}, {660.f, 220.f}, {0.f, -30.f}));
  terms.setWrap(true);
  // Copied into the button's action, so the address is the one held in the settings when the menu
  // is built; a later change there does not reach this button.
  const std::string policy = scene.engine().service<::Settings>().privacyPolicyAddress;
  uibuild::button(consent, "PolicyButton", "Privacy policy", Place::at({0.5f, 0.5f}, {280.f, 76.f}, {-160.f, 170.f}),
                  ui::BoundAction("MainMenuController.visitPrivacyPolicy",
                                  [&menu, policy] { menu.visitPrivacyPolicy(policy); }),
                  glm::vec4(0.85f, 0.87f, 0.92f, 1.f));
  uibuild::button(consent, "AgreeButton", "I agree", Place::at({0.5f, 0.5f}, {280.f, 76.f}, {160.f, 170.f}),
                  call(menu, "AgreePrivacyPolicy", &MainMenuController::AgreePrivacyPolicy));
  // Stays hidden until the controller turns it on through privacyPolicyPanel.
  consent.setActive(false);
  menu.privacyPolicyPanel = &consent;
}

}  // namespace menu_scene
