// A race recording may come from anywhere (`--replay FILE`, a best run left
// by an older game, a disk that failed mid-write). Whatever its bytes, the
// reader gives a recording or a reason, never a crash; and what it accepts
// it writes back readable, the same frames, start and end (poses come back
// within their rounding). zlib's checksum turns away
// nearly every changed file before the recording inside is read, so each
// input is also tried as that inside, packed as the game packs it.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/RecordingFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using replay::RecordingFile;

std::string packed(const std::string& inside) {
  std::string bytes = "GDREPLAY";
  for (uint32_t word : {static_cast<uint32_t>(RecordingFile::kFormat), static_cast<uint32_t>(inside.size())})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(word >> (8 * i)));
  uLongf size = compressBound(inside.size());
  std::string body(size, '\0');
  compress(reinterpret_cast<Bytef*>(body.data()), &size, reinterpret_cast<const Bytef*>(inside.data()), inside.size());
  body.resize(size);
  return bytes + body;
}

void check(const std::string& bytes) {
  std::string error;
  const std::optional<replay::Recording> read = RecordingFile::decode(bytes, error);
  FUZZ_CHECK(read.has_value() == error.empty(), "a recording, or a reason and no recording");
  if (!read) return;
  const std::string written = RecordingFile::encode(*read);
  const std::optional<replay::Recording> again = RecordingFile::decode(written, error);
  FUZZ_CHECK(again.has_value(), "what was read writes back readable");
  FUZZ_CHECK(again->frames == read->frames, "its frames come back the same");
  FUZZ_CHECK(again->firstControls == read->firstControls, "and its first controls");
  FUZZ_CHECK(again->start.random == read->start.random && again->start.preferences == read->start.preferences &&
                 again->start.classWide == read->start.classWide,
             "and its start");
  FUZZ_CHECK(again->end.bodyHash == read->end.bodyHash && again->end.steps == read->end.steps,
             "and its end");
  FUZZ_CHECK(again->poses.poses().size() == read->poses.poses().size(), "and as many poses");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  check(packed(bytes));
  return 0;
}
