#pragma once
// The game's entry: reads the command line and the settings, then runs the
// engine windowed or headless. Returns the process exit code.
#include <string>
#include <vector>

int runGame(const std::vector<std::string>& args);
