/*
 * Parses a scene object's name as one decimal number and logs the names it refuses.
 */
#include "race/SceneLookup.h"

#include <charconv>
#include <string>

#include "platform/engine/Log.h"

namespace race {

bool checkpointNumber(std::string_view name, long& number) {
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, number);
  // Parsing stops at the first non-digit, so "12a" succeeds but leaves ptr short of end. It is
  // refused, though number already holds 12.
  if (ec == std::errc() && ptr == end && !name.empty()) return true;
  engine::Log::error("checkpoint name is not a whole number: \"" + std::string(name) + "\"");
  return false;
}

}  // namespace race
