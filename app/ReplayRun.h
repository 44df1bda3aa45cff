#pragma once
// --replay FILE: the recording read and checked before anything runs, and
// with --verify the headless re-simulation judged at its end.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scenes/levels/LevelRoster.h"

class GameRun;
namespace replay {
struct Recording;
}

namespace replay_run {

// Nothing, with one line of why in `error`, for a file that cannot be read,
// is damaged, or was made by another version of the game or on a level that
// has changed since.
std::shared_ptr<const replay::Recording> open(const std::filesystem::path& file, const levels::LevelRoster& roster,
                                              std::string& error);

// Runs the replay started in `run` to its last recorded frame and says
// whether the race ended as recorded: 0 if so, 1 if not (or if the race
// scene went before the end), 2 if no replay was started.
int verify(GameRun& run, const std::function<void()>& advanceClock, const std::string& name, std::FILE* out,
           std::FILE* err);

}  // namespace replay_run
