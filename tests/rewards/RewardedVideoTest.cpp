/*
 * Follows a rewarded video from the watch button to its reward. A button shows the video, the fake
 * SDK raises its events from other threads, and a later frame handles them on the main thread,
 * where a finished video pays coins or earns a continue depending on the button that started it.
 * Closing a video asks for the next one, and a failed load is retried after a delay. Since events
 * wait for a frame, the tests run frames between raising an event and checking its effect.
 */
#include <algorithm>
#include <string>

#include "state/GPCState.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

// Counts matching lines rather than just finding one, so a handler that ran twice for one event is
// noticed.
long linesWith(const engine::LogCapture& log, const std::string& text) {
  return std::count_if(log.lines().begin(), log.lines().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(RewardsWorld, ButtonsWaitForAVideoThenOfferItUnderTheirOwnLabel) {
  load();
  frames();
  EXPECT_EQ(sdk.initialisations, 1);
  EXPECT_EQ(sdk.video.loads, 1);
  EXPECT_EQ(sdk.video.lastUnit, "unit-7");
  for (WatchVideoBtn* button : {coinsButton, continueButton}) {
    EXPECT_FALSE(button->myButton->interactable());
    EXPECT_EQ(label(*button), "Video not available");
  }
  // The labels checked next are the ones build() gave the buttons, so each must have kept its own
  // text while the unavailable notice replaced it.
  sdk.video.finishLoading();
  frames(2);
  EXPECT_TRUE(coinsButton->myButton->interactable());
  EXPECT_EQ(label(*coinsButton), "Free coins");
  EXPECT_EQ(label(*continueButton), "Continue");
}

// The SDK reports a reward of 1 coin, yet 100 are paid: the amount doesn't come from the event.
// Starting from 40, the texts run from 41 to 140.
TEST_F(RewardsWorld, ACoinsVideoCountsAHundredCoinsUpAndTheNextVideoLoadsAfterTheClose) {
  load();
  engine.prefs().setInt("TotalXp", 40);
  engine::LogCapture log;
  sdk.video.finishLoading();
  frames(2);
  coinsButton->WatchRewardedVideo();
  EXPECT_EQ(sdk.video.shows, 1);
  sdk.video.watchToTheEnd();
  frames(1);  // the events cross to the main thread
  EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded event received for 1 coins"));
  EXPECT_EQ(sdk.video.loads, 2) << "the next video is asked for at the close";
  EXPECT_EQ(coins->text(), "");
  std::vector<std::string> shown;
  // Empty texts aren't skipped here, so shown[0] is "41" only if the count starts on the very next
  // frame. The 110 frames leave ten after the hundredth step, in which the text must stay put.
  for (int frame = 0; frame < 110; ++frame) {
    frames(1);
    if (shown.empty() || shown.back() != coins->text()) shown.push_back(coins->text());
  }
  ASSERT_GE(shown.size(), 100u);
  EXPECT_EQ(shown[0], "41");
  EXPECT_EQ(shown[1], "42");
  EXPECT_EQ(shown.back(), "140");
  EXPECT_EQ(shown.size(), 100u) << "one coin per resumption";
  EXPECT_EQ(balance(), 140);
  EXPECT_FALSE(GPCState::ShowAdForLive);
}

TEST_F(RewardsWorld, AContinueVideoEarnsAContinueAndNoCoins) {
  load();
  watch(*continueButton);
  EXPECT_TRUE(GPCState::ShowAdForLive);
  EXPECT_EQ(balance(), 0);
}

TEST_F(RewardsWorld, AContinueVideoClosedEarlyLeavesNothingForTheNextVideo) {
  load();
  sdk.video.finishLoading();
  frames(2);
  continueButton->WatchRewardedVideo();
  // Raises the close without a reward before it. The choice of a continue must be dropped at this
  // point, or the coins video that follows would be paid as a continue.
  sdk.video.closeEarly();
  frames(2);
  EXPECT_FALSE(GPCState::ShowAdForLive);
  watch(*coinsButton);
  EXPECT_FALSE(GPCState::ShowAdForLive) << "the coins video earns coins";
  EXPECT_EQ(balance(), 100);
}

TEST_F(RewardsWorld, TenVideosInARowRunEachHandlerOnceAndPayAHundredEach) {
  load();
  frames();
  // Captured only after the first request, so the log holds just the ten rounds. Each watch()
  // raises every one of the five events once, and its 130 frames let a count of 100 finish before
  // the next video.
  engine::LogCapture log;
  for (int i = 0; i < 10; ++i) watch(*coinsButton);
  EXPECT_EQ(balance(), 1000);
  EXPECT_EQ(sdk.video.loads, 11) << "the first, and one after each close";
  EXPECT_EQ(sdk.video.loadsElsewhere, 0) << "the close handler's request runs on the main thread";
  for (const char* handler : {"Loaded", "Opened", "Started", "Rewarded", "Closed"})
    EXPECT_EQ(linesWith(log, std::string("HandleRewardBasedVideo") + handler + " event received"), 10) << handler;
}

TEST_F(RewardsWorld, LaterScenesKeepTheFirstServiceAndInitialiseNothingAgain) {
  load(0);
  sdk.video.finishLoading();
  frames(2);
  MyAdsManager* first = MyAdsManager::Instance();
  // Marks the first service, so the check after the scene change can tell that its state survived
  // along with the object.
  first->showAdforliveFromGP = true;
  engine.time().setTimeScale(0.001f);
  load(1);  // with its own service and initialiser
  frames(2);
  EXPECT_EQ(engine.time().timeScale(), 1.f) << "an initialiser still sets the time scale";
  EXPECT_EQ(sdk.initialisations, 1);
  EXPECT_EQ(sdk.video.loads, 1);
  EXPECT_EQ(MyAdsManager::Instance(), first);
  EXPECT_TRUE(first->showAdforliveFromGP);
  EXPECT_TRUE(first->IsRewardedVideoAvailable());
  int services = 0;
  for (engine::SceneObject* o : engine.activeObjects())
    if (o->getComponent<MyAdsManager>()) ++services;
  EXPECT_EQ(services, 1) << "the copy destroyed itself";
}

TEST_F(RewardsWorld, WithoutAServiceInitialisersAndButtonsDoNothingAndTheFirstRequestWaits) {
  // build() reads this flag when a scene is built, so it must be set before load().
  withService = false;
  engine::LogCapture log;
  load(0);
  frames(2);
  EXPECT_EQ(sdk.initialisations, 0);
  EXPECT_TRUE(adInitializeState::initializeOnce) << "kept until a request is really made";
  EXPECT_TRUE(log.contains("no rewarded-video service registered before the initialiser"));
  coinsButton->WatchRewardedVideo();
  EXPECT_TRUE(log.contains("no rewarded-video service for the watch button"));
  withService = true;
  load(1);
  frames(1);
  EXPECT_EQ(sdk.initialisations, 1);
  EXPECT_EQ(sdk.video.loads, 1);
}

TEST_F(RewardsWorld, AFailedLoadIsTriedAgainAfterABackoffThatASuccessResets) {
  load();
  frames();
  // The delay doubles from 2 s and stops at 64 s; the second 64 shows that the limit holds.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  int loads = sdk.video.loads;
  for (double delay : expected) {
    sdk.video.failLoading("no fill");
    frames(1);
    EXPECT_EQ(MyAdsManager::Instance()->retryDelay(), delay);
    // For a delay of 2 s this runs 118 of its 120 frames, where no request may be made yet. The
    // four frames after it pass the deadline, and the raised count becomes the base for the next
    // round.
    for (int frame = 0; frame < static_cast<int>(delay * 60) - 2; ++frame) frames(1);
    EXPECT_EQ(sdk.video.loads, loads) << "not before " << delay << " s";
    frames(4);
    EXPECT_EQ(sdk.video.loads, ++loads) << "tried again after " << delay << " s";
  }
  sdk.video.finishLoading();
  frames(2);
  EXPECT_EQ(MyAdsManager::Instance()->retryDelay(), 0.0);
  EXPECT_TRUE(coinsButton->myButton->interactable());
}

}  // namespace
