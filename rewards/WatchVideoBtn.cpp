/*
 * Keeps a button in step with the rewarded-video service. onCreate wires the click and saves the
 * label's first text; onUpdate polls the service and switches between that text and the
 * unavailable one. A click tells the service which kind of reward is wanted before it asks for the
 * show.
 */
#include "rewards/WatchVideoBtn.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/MyAdsManager.h"

void WatchVideoBtn::onCreate() {
  myButton = object().getComponent<ui::Button>();
  if (myButton)
    myButton->setClick(ui::BoundAction("WatchVideoBtn.WatchRewardedVideo", [this] { WatchRewardedVideo(); }));
  // The label must already be child 0 with its text set, as myTxt is read from it only here.
  engine::SceneObject* label = object().child(0);
  if (const ui::Text* text = label ? label->getComponent<ui::Text>() : nullptr) myTxt = text->text();
}

// Runs on every update, so text that already matches is not set again.
void WatchVideoBtn::setLabel(const std::string& text) {
  engine::SceneObject* label = object().child(0);
  if (ui::Text* shown = label ? label->getComponent<ui::Text>() : nullptr; shown && shown->text() != text)
    shown->setText(text);
}

void WatchVideoBtn::onUpdate() {
  const MyAdsManager* service = MyAdsManager::Instance();
  const bool ready = service && service->IsRewardedVideoAvailable();
  if (myButton) myButton->setInteractable(ready);
  setLabel(ready ? myTxt : kUnavailable);
}

void WatchVideoBtn::WatchRewardedVideo() {
  MyAdsManager* service = MyAdsManager::Instance();
  if (!service) {
    engine::Log::error("rewarded video: no rewarded-video service for the watch button");
    return;
  }
  // Must come before the show, which reads and clears the flag.
  if (!isForCoins) service->showAdforliveFromGP = true;
  service->ShowRewardBasedVideo();
}
