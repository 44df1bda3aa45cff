#include "platform/input/KeyNames.h"

#include <string>

namespace input {

std::optional<SDL_Scancode> scancodeFromName(std::string_view name) {
  // SDL wants a terminated string; a name with a nul inside is no key name.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
  if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return key;
}

}  // namespace input
