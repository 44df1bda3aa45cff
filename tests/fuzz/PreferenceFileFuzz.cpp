// The preference file is the player's progress, and anything may have been
// left in it (a crash, a full disk, a hand edit). Whatever it holds, the store
// opens: with its values, or empty with the bad file kept aside. What it
// opened with saves and loads back the same, and a file it accepted is never
// moved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// A folder of this process's own, emptied before each input. In memory where
// the system has such a folder: every save syncs, which on a disk would make
// the syncs, not the reader, what the run measures.
const fs::path& folder() {
  static const fs::path path = [] {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "gd-fuzz-prefs-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    // A moved-aside file on every bad input would flood the output.
    engine::Log::setSink([](engine::LogLevel, std::string_view) {});
    std::atexit([] { fs::remove_all(folder()); });
    return fs::path(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
  const fs::path file = PreferenceStore::fileInFolder(folder());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  PreferenceStore opened(file);
  const bool kept = fs::exists(file);
  FUZZ_CHECK(kept || opened.values().empty(), "a file moved aside leaves the store empty");
  FUZZ_CHECK(kept != fs::exists(file.string() + ".corrupt-1"), "a file is either read or kept aside, whole");

  // One value changed, so the save rewrites the whole file from what was read.
  constexpr const char* kTouched = "fuzz.touched";
  opened.setInt(kTouched, opened.getInt(kTouched, 0) == 1 ? 2 : 1);
  FUZZ_CHECK(opened.save(), "the values save");
  const PreferenceStore reloaded(file);
  FUZZ_CHECK(reloaded.values() == opened.values(), "what was saved loads back the same");
  return 0;
}
