#pragma once
// A level file's fingerprint (FNV-1a over its bytes): a recording keeps the
// one its level had, and a level edited since cannot replay it.
#include <cstdint>
#include <filesystem>

namespace replay {

// 0 when the file cannot be read.
uint64_t levelFingerprint(const std::filesystem::path& levelFile);

}  // namespace replay
