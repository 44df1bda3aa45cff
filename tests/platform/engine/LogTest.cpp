#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// A line is worth building only where it goes: past the minimum level to
// stderr, or at any level into a capture.
TEST(LogTest, ALineBelowTheMinimumLevelIsWantedOnlyWhileACaptureListens) {
  Log::setMinimumLevel(LogLevel::Warning);
  EXPECT_FALSE(Log::wanted(LogLevel::Info));
  EXPECT_TRUE(Log::wanted(LogLevel::Warning));
  EXPECT_TRUE(Log::wanted(LogLevel::Error));
  {
    LogCapture capture;
    EXPECT_TRUE(Log::wanted(LogLevel::Info));
  }
  EXPECT_FALSE(Log::wanted(LogLevel::Info));
  Log::setMinimumLevel(LogLevel::Info);
  EXPECT_TRUE(Log::wanted(LogLevel::Info));
}

}  // namespace
