/*
 * Resolves the requested path on disk and compares it with the real working folder, giving back a
 * reason when the write must not go ahead.
 */
#include "app/automation/OutputFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace automation {

std::string outputFileProblem(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::canonical(fs::current_path(error), error);
  if (error) return "cannot find the working folder: " + error.message();
  const fs::path asked = folder / file;
  if (fs::is_symlink(fs::symlink_status(asked, error))) return file + " is a symbolic link";
  // weakly_canonical accepts a path whose last parts do not exist yet, as with a new file.
  const fs::path real = fs::weakly_canonical(asked, error);
  if (error) return "cannot resolve " + file + ": " + error.message();
  // Compares whole path components, so "/work" does not match "/workshop". The folder itself is
  // refused too.
  const auto [inFolder, inReal] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
  if (inFolder != folder.end() || inReal == real.end())
    return file + " leads outside the working folder, to " + real.string();
  return {};
}

}  // namespace automation
