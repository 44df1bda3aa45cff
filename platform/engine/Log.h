#pragma once
// The engine's log: one line per message, to stderr by default. Tests install
// a capture to read what was written. Any thread may write (the ad SDK raises
// its events on its own); lines never interleave.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view message);
  static void warning(std::string_view message);
  static void error(std::string_view message);
  static void write(LogLevel level, std::string_view message);

  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink setSink(Sink sink);
  // Lines below this level are dropped (the headless tools keep Info quiet).
  static void setMinimumLevel(LogLevel level);
  // Whether a line at this level goes anywhere, so that a line written every
  // frame need not be built to be dropped.
  static bool wanted(LogLevel level);
};

// Collects every log line while it lives, then restores the previous sink.
// Lines from other threads arrive under the log's lock; read them once those
// threads are done.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace engine
