#pragma once
// A recording's bytes: an eight-byte mark and a format number, then the
// whole recording compressed with zlib (whose checksum finds a damaged or
// cut file). Frames are kept as changes: a run of frames the same as the one
// before (same length, no action, same controls) is one count; a length is
// kept as the bits that differ from the last one, which a steady frame rate
// makes mostly zero bytes for zlib; the controls are left out while the
// autopilot drives. Poses are whole centimetres and 1/32767ths of the
// rotation's parts, each kept as the difference from the pose before.
#include <filesystem>
#include <optional>
#include <string>

#include "replay/Recording.h"

namespace replay {

class RecordingFile {
 public:
  static constexpr int kFormat = 1;

  static std::string encode(const Recording& recording);
  // Nothing for bytes that are no whole recording of this format, with the reason in `error`.
  static std::optional<Recording> decode(const std::string& bytes, std::string& error);

  // Written atomically; empty on success, else the reason.
  static std::string save(const std::filesystem::path& file, const Recording& recording);
  // A missing file gives nothing with an empty `error`; an unusable one gives
  // nothing with the reason (the caller decides whether to set it aside).
  static std::optional<Recording> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace replay
