/*
 * Drives the whole game with random input and compares the saved progress after each event with
 * the last reading that passed. play loops over act, a few more frames and check, and stops at the
 * first rule that check reports broken. Time moves only through frames, which advances the manual
 * clock, so gestures are measured in frames and not in real time. The random choices all draw from
 * one seeded generator, so adding, removing or reordering a draw changes everything a given seed
 * does afterwards.
 */
#include "app/monkey/Monkey.h"

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "platform/ads/SimulatedRewardedVideoSdk.h"
#include "platform/engine/Clock.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayControl.h"
#include "state/GPCState.h"

namespace {

// Keys a player (or a cat on the keyboard) might press.
constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK, SDL_SCANCODE_P,     SDL_SCANCODE_R,
                                  SDL_SCANCODE_C,      SDL_SCANCODE_LSHIFT,  SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,
                                  SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,   SDL_SCANCODE_SPACE, SDL_SCANCODE_Q};

// Gives the Button if the object has one, otherwise its HoldButton, and null when it has neither.
const ui::Selectable* control(const engine::SceneObject& object) {
  if (const auto* button = object.getComponent<ui::Button>()) return button;
  return object.getComponent<ui::HoldButton>();
}

// A file that does not exist passes, as does one whose existence cannot be determined. One that
// exists but is empty or cannot be opened gives an empty text, which is not JSON, and so fails.
bool fileReads(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return true;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return !nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false).is_discarded();
}

int videoShows(engine::Engine& engine) {
  const auto* sdk = engine.services().find<ads::SimulatedRewardedVideoSdk>();
  return sdk ? sdk->status().shows : 0;
}

}  // namespace

Monkey::Monkey(GameRun& run, engine::ManualClock& clock, uint64_t seed, double frameTime)
    : run_(run), clock_(clock), random_(seed), frameTime_(frameTime) {
  // The first check needs a reading to compare with, so progress already in the store counts as
  // the starting point and not as a change.
  last_ = SavedProgress::read(run_.engine().prefs());
}

void Monkey::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // The clock moves before the frame runs, so the frame already sees the new time.
    clock_.advance(frameTime_);
    run_.frame();
  }
}

std::string Monkey::tapShownButton() {
  std::vector<glm::vec2> spots;
  for (engine::SceneObject* object : run_.engine().activeObjects()) {
    const ui::Selectable* selectable = control(*object);
    if (!selectable || !selectable->isActiveAndEnabled() || !selectable->interactable()) continue;
    if (const auto rect = run_.ui().windowRect(*object)) spots.push_back(rect->centre());
  }
  if (spots.empty()) return "a tap on no button (none shown)";
  // Both bounds are inclusive, hence the minus one; with no spots it would wrap round to a huge
  // index, which the return above prevents.
  const glm::vec2 at = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(random_)];
  run_.input().injectPointerDown(1, at.x, at.y);
  // The frame between press and release lets the game see the finger down before it lifts.
  frames(1);
  run_.input().injectPointerUp(1, at.x, at.y);
  return "a tap on a shown button at (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ")";
}

// One roll from 0 to 99 picks the event, and the limits below are cumulative: 40 in 100 tap a
// button, 8 tap anywhere, 8 hold, 5 drag, 15 press a key, 3 visit the background, 4 start the
// autopilot, 7 act on a video and the last 10 wait. Changing one limit also changes the share of
// the branch after it. Each gesture releases its own pointer or key before returning, so nothing
// stays pressed into the next event.
std::string Monkey::act() {
  const glm::vec2 window = run_.input().windowSize();
  auto anywhere = [&] {
    return glm::vec2(std::uniform_real_distribution<float>(0.f, window.x)(random_),
                     std::uniform_real_distribution<float>(0.f, window.y)(random_));
  };
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); };
  const int roll = between(0, 99);
  if (roll < 40) return tapShownButton();
  if (roll < 48) {
    const glm::vec2 at = anywhere();
    run_.input().injectPointerDown(2, at.x, at.y);
    frames(1);
    run_.input().injectPointerUp(2, at.x, at.y);
    return "a tap anywhere";
  }
  if (roll < 56) {
    const glm::vec2 at = anywhere();
    const int held = between(5, 90);
    run_.input().injectPointerDown(3, at.x, at.y);
    frames(held);
    run_.input().injectPointerUp(3, at.x, at.y);
    return "a hold of " + std::to_string(held) + " frames";
  }
  if (roll < 61) {
    const glm::vec2 from = anywhere(), to = anywhere();
    run_.input().injectPointerDown(4, from.x, from.y);
    for (int step = 1; step <= 6; ++step) {
      // Moves in sixths of the way: from (0, 0) to (60, 120) the first step lands on (10, 20) and
      // the sixth on the end point, where the finger then lifts.
      const glm::vec2 at = from + (to - from) * (static_cast<float>(step) / 6.f);
      frames(1);
      run_.input().injectPointerMove(4, at.x, at.y);
    }
    frames(1);
    run_.input().injectPointerUp(4, to.x, to.y);
    return "a drag";
  }
  if (roll < 76) {
    const SDL_Scancode key = kKeys[between(0, static_cast<int>(std::size(kKeys)) - 1)];
    run_.input().injectKey(key, true);
    frames(between(1, 40));
    run_.input().injectKey(key, false);
    return std::string("the key ") + SDL_GetScancodeName(key);
  }
  if (roll < 79) {
    run_.enterBackground();
    frames(between(1, 5));
    run_.enterForeground();
    return "the app to the background and back";
  }
  if (roll < 83) {
    run_.devices().autopilot(true);
    return "the autopilot on";
  }
  if (roll < 90) {
    const automation::VideoAction action = std::array{automation::VideoAction::Complete, automation::VideoAction::Close,
                                                      automation::VideoAction::Fail}[between(0, 2)];
    run_.devices().video(action);
    return action == automation::VideoAction::Complete ? "a video watched to the end"
           : action == automation::VideoAction::Close  ? "a video closed early"
                                                       : "a failed video load";
  }
  const int wait = between(30, 400);
  frames(wait);
  return "a wait of " + std::to_string(wait) + " frames";
}

// Returns the first broken rule, or empty when all hold. While a replay runs it also returns empty
// but leaves the last reading as it was, so the next full check covers everything since then.
std::string Monkey::check() {
  engine::Engine& engine = run_.engine();
  // A replay races on a copy of the progress as its race found it, which it
  // then drops: the player's own is back, and checked, once the replay is over.
  if (engine.service<replay::ReplayControl>().running()) return {};
  const SavedProgress now = SavedProgress::read(engine.prefs());
  // Only the change from not complete to complete counts as a win; the flag may stay set over many
  // events without explaining another 500 coins.
  const bool won = GPCState::isComplete && !lastWon_;
  const int shows = videoShows(engine);
  // Videos shown and not yet paid: each can pay 100 coins at most once, later.
  unpaidShows_ += shows - lastShows_;

  if (now.coins < 0) return "the coins fell below zero (" + std::to_string(now.coins) + ")";
  // What remains after wins and purchases must be video pay. Going from 300 to 700 coins with a
  // win and one colour bought leaves 700 - 300 - 500 + 100 = 0. Going from 300 to 400 with neither
  // leaves 100, which needs one unpaid show.
  const int64_t unexplained = int64_t{now.coins} - last_.coins - (won ? 500 : 0) + 100 * now.boughtSince(last_);
  if (unexplained < 0 || unexplained % 100 != 0 || unexplained / 100 > unpaidShows_)
    return "the coins went from " + std::to_string(last_.coins) + " to " + std::to_string(now.coins) +
           ", which no win, purchase or video explains";
  // Shows that have paid leave the pool, so the same video cannot explain a second payment.
  unpaidShows_ -= static_cast<int>(unexplained / 100);
  // A level whose key has vanished counts as a drop too, while new keys and higher values pass.
  for (const auto& [key, stars] : last_.stars) {
    const auto it = now.stars.find(key);
    if (it == now.stars.end() || it->second < stars) return key + " dropped below " + std::to_string(stars);
  }
  for (const std::string& colour : last_.ownedColours)
    if (!now.ownedColours.count(colour)) return "the owned colour " + colour + " was lost";
  if (!fileReads(engine.prefs().file())) return "the preference file no longer reads as JSON";

  // The readings move forward together, and only once every rule has held, so each check measures
  // from the last good state.
  last_ = now;
  lastWon_ = GPCState::isComplete;
  lastShows_ = shows;
  ++checks_;
  return {};
}

std::string Monkey::play(long events) {
  for (played_ = 0; played_ < events;) {
    const std::string event = act();
    // One to eight further frames give the event time to take effect before the check reads the
    // store.
    frames(std::uniform_int_distribution<int>(1, 8)(random_));
    // Counted before the check, so the report numbers events from 1 and eventsPlayed includes the
    // one that broke a rule.
    ++played_;
    if (std::string broken = check(); !broken.empty())
      return "event " + std::to_string(played_) + " (" + event + "): " + broken;
  }
  return {};
}
