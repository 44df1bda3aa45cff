#pragma once
// Scene references a component reads. A missing one ends the running call
// with a log line naming it, and the game goes on.
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace engine {

template <typename T>
bool present(const T* reference, std::string_view what) {
  if (reference) return true;
  Log::error(std::string("missing scene object: ") + std::string(what));
  return false;
}

}  // namespace engine
