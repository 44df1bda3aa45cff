/*
 * Folds a level file's whole content into 64 bits.
 */
#include "replay/LevelFingerprint.h"

#include "platform/engine/AtomicFile.h"

namespace replay {

uint64_t levelFingerprint(const std::filesystem::path& levelFile) {
  std::string bytes;
  if (!engine::atomic_file::read(levelFile, bytes).empty()) return 0;
  uint64_t hash = 14695981039346656037ull;
  // Without the unsigned cast, bytes from 0x80 up could sign-extend into the hash's high bits.
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace replay
