// A race recording may come from anywhere (`--replay FILE`, a best run left
// by an older game, a disk that failed mid-write). Whatever its bytes, the
// reader gives a recording or a reason, never a crash; and what it accepts
// it writes back in bytes it reads the same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/RecordingFile.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using replay::RecordingFile;
  std::string error;
  const std::optional<replay::Recording> read =
      RecordingFile::decode(std::string(reinterpret_cast<const char*>(data), size), error);
  FUZZ_CHECK(read.has_value() == error.empty(), "a recording, or a reason and no recording");
  if (!read) return 0;
  const std::string written = RecordingFile::encode(*read);
  const std::optional<replay::Recording> again = RecordingFile::decode(written, error);
  FUZZ_CHECK(again.has_value(), "what was read writes back readable");
  FUZZ_CHECK(again->frames == read->frames, "its frames come back the same");
  FUZZ_CHECK(RecordingFile::encode(*again) == written, "and write the same bytes again");
  return 0;
}
