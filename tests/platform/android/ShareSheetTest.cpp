/*
 * Takes one share sheet through the outcomes it can have on the desktop: recorded, failed and
 * copied to the clipboard. Each share is checked twice, by the outcome it returns and by the
 * request the sheet keeps afterwards. The order in the second test matters, because the failing
 * share has to run before SDL's video subsystem is up.
 */
#include "platform/android/ShareSheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"

namespace {

using android::ShareOutcome;

const std::string kBody = "Hi There\n https://store.example/store/apps/details?id=org.example.gravadrome";

TEST(ShareSheetTest, WithRealSharingOffOnlyRecords) {
  android::ShareSheet sheet;
  EXPECT_FALSE(sheet.lastRequest());
  sheet.setSharesForReal(false);
  EXPECT_EQ(sheet.share("Gravadrome", kBody), ShareOutcome::Recorded);
  ASSERT_TRUE(sheet.lastRequest());
  EXPECT_EQ(sheet.lastRequest()->subject, "Gravadrome");
  EXPECT_EQ(sheet.lastRequest()->body, kBody);
  EXPECT_EQ(sheet.lastRequest()->outcome, ShareOutcome::Recorded);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "recording alone must not touch SDL";
}

TEST(ShareSheetTest, OnTheDesktopTheBodyGoesToTheClipboardWhenThereIsOne) {
  android::ShareSheet sheet;
  {
    engine::LogCapture log;
    EXPECT_EQ(sheet.share("Gravadrome", kBody), ShareOutcome::Failed) << "no video system, so no clipboard";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(sheet.lastRequest()->outcome, ShareOutcome::Failed);
  }

  // SDL picks its video driver while the subsystem starts, so the variable has to be set before
  // the call below.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(sheet.share("Gravadrome", kBody), ShareOutcome::CopiedToClipboard);
  EXPECT_EQ(sheet.lastRequest()->outcome, ShareOutcome::CopiedToClipboard);
  char* clipboard = SDL_GetClipboardText();
  EXPECT_EQ(std::string(clipboard), kBody);
  // SDL allocated this text for the caller, who has to free it.
  SDL_free(clipboard);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
