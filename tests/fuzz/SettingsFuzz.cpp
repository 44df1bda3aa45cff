// The settings file is edited by hand. Whatever it holds, the reader gives
// settings or one line naming the file, and the same bytes always read the
// same way. The bytes go through a memory-backed file, so the reader's own
// file handling is what runs and nothing reaches the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "state/Settings.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// One memory file for the whole run, rewritten for each input.
const std::string& memoryFile() {
  static const std::string path = [] {
    const int fd = memfd_create("settings.json", 0);
    FUZZ_CHECK(fd >= 0, "a memory file can be made");
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

void fill(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = std::stoi(path.substr(path.rfind('/') + 1));
  FUZZ_CHECK(ftruncate(fd, 0) == 0, "the memory file empties");
  for (size_t done = 0; done < size;) {
    const ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    FUZZ_CHECK(wrote > 0, "the memory file takes the input");
    done += static_cast<size_t>(wrote);
  }
}

bool same(const Settings& a, const Settings& b) {
  return a.adApplicationId == b.adApplicationId && a.rewardedVideoUnitId == b.rewardedVideoUnitId &&
         a.storeAddress == b.storeAddress && a.publisherName == b.publisherName &&
         a.packageIdentifier == b.packageIdentifier && a.privacyPolicyAddress == b.privacyPolicyAddress &&
         a.videoLoadSeconds == b.videoLoadSeconds && a.videoFailureRate == b.videoFailureRate &&
         a.videoSeed == b.videoSeed && a.autoAccelerate == b.autoAccelerate &&
         a.tiltSensitivity == b.tiltSensitivity && a.vsync == b.vsync && a.renderScale == b.renderScale &&
         a.fullscreen == b.fullscreen && a.antialiasing == b.antialiasing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = memoryFile();
  fill(file, data, size);
  std::string error;
  const auto first = Settings::load(file, error);
  if (!first) {
    FUZZ_CHECK(error.rfind("settings file " + file + ": ", 0) == 0, "a refusal names the file");
    FUZZ_CHECK(error.find('\n') == std::string::npos, "a refusal is one line");
  }
  std::string again;
  const auto second = Settings::load(file, again);
  FUZZ_CHECK(first.has_value() == second.has_value() && error == again, "the same bytes read the same way");
  if (first) FUZZ_CHECK(same(*first, *second), "the same bytes give the same settings");
  return 0;
}
