/*
 * Taps the share, rate, more and policy buttons and compares the text or address handed to the
 * Android services, which launch() has told not to act for real.
 */
#include <gtest/gtest.h>

#include "state/Settings.h"
#include "tests/menu/MenuWorld.h"

namespace {

class StoreLinks : public MenuWorld {
 protected:
  void SetUp() override {
    launch();
    tap("PrivacyPolicyPanel/AgreeButton");
    // The service is reached through the engine that launch() has just made, so these values have
    // to be set after it.
    Settings& settings = engine().service<Settings>();
    settings.storeAddress = "https://store.test";
    settings.packageIdentifier = "com.test.game";
    settings.publisherName = "Big Fun Games";
  }
  android::UrlOpener& opener() { return engine().service<android::UrlOpener>(); }
};

TEST_F(StoreLinks, ShareSendsTheGamesNameAndATwoLineBodyEndingInTheListing) {
  tap("MainPanel/ShareButton");
  const auto& shared = engine().service<android::ShareSheet>().lastRequest();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->subject, "Gravadrome");
  EXPECT_EQ(shared->body,
            "Hi There down our amazing Gravadrome game.\n https://store.test/store/apps/details?id=com.test.game");
}

TEST_F(StoreLinks, RateAndMoreOpenTheListingAndThePublisherAsTheyAre) {
  tap("MainPanel/RateButton");
  EXPECT_EQ(opener().lastOpened(), "https://store.test/store/apps/details?id=com.test.game");
  tap("MainPanel/MoreButton");
  EXPECT_EQ(opener().lastOpened(), "https://store.test/store/apps/developer?id=Big Fun Games")
      << "the publisher's name goes in without encoding";
}

// Runs on plain MenuWorld, because the StoreLinks set-up taps the consent panel away and changes
// the settings; the address expected here is the default one.
TEST_F(MenuWorld, TheConsentPanelsLinkOpensThePolicyAddressOfTheSettings) {
  launch();
  tap("PrivacyPolicyPanel/PolicyButton");
  EXPECT_EQ(engine().service<android::UrlOpener>().lastOpened(), Settings{}.privacyPolicyAddress);
  EXPECT_TRUE(active("PrivacyPolicyPanel")) << "reading the policy is no consent";
}

}  // namespace
