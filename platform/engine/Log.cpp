#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The ad SDK's thread writes lines too. One lock over the sink and the level
// keeps lines whole and lets a sink (a capture's list) be written from any
// thread; the sink runs under it, so it must not write to the log itself.
struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  LogLevel minimumLevel = LogLevel::Info;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  if (level < s.minimumLevel) return;
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  Sink previous = std::move(s.sink);
  s.sink = std::move(sink);
  return previous;
}

bool Log::wanted(LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.sink || level >= s.minimumLevel;
}

void Log::setMinimumLevel(LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.minimumLevel = level;
}

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](LogLevel level, std::string_view message) {
    lines_.push_back(std::string(prefix(level)) + std::string(message));
  });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
