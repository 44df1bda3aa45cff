/*
 * Passes runGame arguments it must refuse and checks both the exit code and the reason written to
 * standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/support/TempDir.h"

namespace {

// Command lines that cannot run end with code 2 and say why, before any game starts.
TEST(CommandLine, WhatCannotRunEndsWithTwoAndSaysWhy) {
  const testing_support::TempDir folder;
  // The folder serves twice: it keeps the runs off the player's own preferences, and as a script
  // path it exists but is no file.
  const std::string prefs = folder.path().string();
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--prefs-dir", prefs, "--script", prefs},
       "gravadrome: cannot read script " + prefs + ": it is a folder"},
      {{"--headless", "--prefs-dir", prefs, "--script", prefs + "/missing.gdscript"},
       "gravadrome: cannot read script " + prefs + "/missing.gdscript"},
      {{"--headless", "--prefs-dir", prefs, "--level", "99", "--frames", "1"},
       "gravadrome: option --level: there is no level 99"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const int code = runGame(c.args);
    const std::string err = testing::internal::GetCapturedStderr();
    // The message is searched for within the output, so other text around it does not fail the
    // case.
    EXPECT_EQ(code, 2) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
