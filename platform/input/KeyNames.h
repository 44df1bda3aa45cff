#pragma once
// Keys by the names SDL gives them ("Left Shift", "Space", "W", "F11",
// "AC Back"; any case), for scripts that press keys.
#include <SDL.h>

#include <optional>
#include <string_view>

namespace input {

// None for a name SDL does not know.
std::optional<SDL_Scancode> scancodeFromName(std::string_view name);

}  // namespace input
