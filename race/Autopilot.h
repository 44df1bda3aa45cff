#pragma once
// The player's car driven by a computer driver on the raced level's path, as
// scripts and the balance races ask for it: switched on, the car gets a
// driver of its own (kept when it is switched off and on again).
#include <string>

namespace engine {
class Engine;
}

namespace race {

// Empty when done; otherwise why it could not be (no player's car, no path).
std::string setAutopilot(engine::Engine& engine, bool on);

}  // namespace race
