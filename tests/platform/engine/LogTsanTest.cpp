#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// Writers on several threads while the main thread swaps the sink back and
// forth, as a test installing a capture while the ad SDK's thread logs would:
// every line arrives whole, in exactly one sink.
TEST(LogThreadsTest, LinesFromManyThreadsArriveWholeWhileTheSinkChanges) {
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  LogCapture capture;
  std::atomic<int> counted{0};

  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::warning("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (int swap = 0; swap < 200; ++swap) {
    Log::Sink previous = Log::setSink([&counted](LogLevel, std::string_view) { ++counted; });
    Log::setSink(std::move(previous));
  }
  for (std::thread& writer : writers) writer.join();

  EXPECT_EQ(static_cast<int>(capture.lines().size()) + counted.load(), kThreads * kLines);
  const std::regex whole("warning: thread [0-9]+ line [0-9]+");
  for (const std::string& line : capture.lines()) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

}  // namespace
