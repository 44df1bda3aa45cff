#pragma once
// Files the game keeps for the player (the preference store, the race
// recordings): read without blocking on something that is not a regular
// file, written so a crash leaves the old file or the new one and never a
// mix, and set aside rather than overwritten when they cannot be used.
// Each call returns an empty text on success, otherwise what went wrong.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::atomic_file {

std::string read(const std::filesystem::path& file, std::string& contents);
// Through a temporary file beside `file` (named after it and this process),
// synced and renamed over it; the folder is created if missing.
std::string write(const std::filesystem::path& file, std::string_view contents);
// Removes the temporary files of saves of `file` killed before their rename.
void removeStaleTemporaries(const std::filesystem::path& file);
// Renames an unusable file to the first free "<name>.corrupt-N" and says
// where it went (or why it could not move) for the caller's log line.
std::string setAside(const std::filesystem::path& file);

}  // namespace engine::atomic_file
