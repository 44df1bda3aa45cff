#pragma once
// Scene references the race code reads. A missing one ends the running call
// with a log line naming it, and the game goes on.
#include <string_view>

#include "platform/engine/Log.h"

namespace race {

template <typename T>
bool present(const T* reference, std::string_view what) {
  if (reference) return true;
  engine::Log::error(std::string("missing scene object: ") + std::string(what));
  return false;
}

// A checkpoint's or spawn point's number; false (and logged) for a name that is not a whole number.
bool checkpointNumber(std::string_view name, long& number);

}  // namespace race
