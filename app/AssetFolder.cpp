/*
 * Builds a list of candidate folders in order of preference and returns the first with a levels
 * folder inside, in cleaned-up form.
 */
#include "app/AssetFolder.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL.h>

std::filesystem::path findAssetFolder() {
  std::vector<std::filesystem::path> candidates;
  if (const char* fromEnvironment = std::getenv("GRAVADROME_ASSETS")) candidates.emplace_back(fromEnvironment);
  std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
  if (base) {
    const std::filesystem::path programFolder(base.get());
    candidates.push_back(programFolder / "assets");
    candidates.push_back(programFolder / ".." / "assets");
  }
  candidates.emplace_back(GD_SOURCE_ASSETS);
  // Errors are dropped here: a candidate that cannot be examined counts as absent, and the search
  // moves on.
  std::error_code ignored;
  for (const auto& folder : candidates)
    if (std::filesystem::is_directory(folder / "levels", ignored)) return std::filesystem::weakly_canonical(folder, ignored);
  return {};
}
