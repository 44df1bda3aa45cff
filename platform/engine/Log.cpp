#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

Log::Sink& sink() {
  static Log::Sink s;
  return s;
}

LogLevel& minimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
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
  if (sink()) {
    sink()(level, message);
    return;
  }
  if (level < minimumLevel()) return;
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink s) {
  Sink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

void Log::setMinimumLevel(LogLevel level) { minimumLevel() = level; }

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
