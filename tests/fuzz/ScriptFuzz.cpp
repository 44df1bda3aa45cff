// Scripts travel with bug reports, so the parser reads text from anyone.
// Whatever the bytes, it gives either commands or errors, never both; every
// error points at a line of the file; commands come in line order; numbers
// are finite and counts and waits never negative; and no file a script would
// write lies outside the working folder.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/automation/ScriptParser.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace automation;

// Judges the text alone, without asking the file system, so links play no part. Both kinds of
// slash separate parts, and a part that is exactly ".." is refused even where the path would come
// back inside: "a/../b" fails, "a..b" passes.
bool staysInside(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.front() == '\\') return false;
  size_t start = 0;
  // Runs one step past the last character so that the final part is checked as well, as in
  // "shots/..".
  for (size_t i = 0; i <= file.size(); ++i)
    if (i == file.size() || file[i] == '/' || file[i] == '\\') {
      if (file.compare(start, i - start, "..") == 0) return false;
      start = i + 1;
    }
  return true;
}

bool finiteValue(const Value& value) {
  // get_if gives null when the value holds another type, and such a value has no number to check.
  const double* number = std::get_if<double>(&value);
  return !number || std::isfinite(*number);
}

void checkCommand(const ScriptCommand& command) {
  // The lambda is compiled once for each kind of command, so the tests must be if constexpr: a
  // field such as count does not exist on the other kinds. Kinds not named here pass unchecked.
  std::visit(
      [](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Frames>) FUZZ_CHECK(c.count >= 0, "a frame count is not negative");
        if constexpr (std::is_same_v<T, Wait> || std::is_same_v<T, WaitGame>)
          FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0, "a wait is finite and not negative");
        if constexpr (std::is_same_v<T, Until>) {
          FUZZ_CHECK(std::isfinite(c.timeoutSeconds) && c.timeoutSeconds >= 0, "a timeout is finite");
          FUZZ_CHECK(finiteValue(c.condition.expected), "a compared number is finite");
        }
        if constexpr (std::is_same_v<T, Expect>)
          FUZZ_CHECK(finiteValue(c.condition.expected), "a compared number is finite");
        if constexpr (std::is_same_v<T, Drag>)
          FUZZ_CHECK(std::isfinite(c.dx) && std::isfinite(c.dy), "a drag travels a finite way");
        if constexpr (std::is_same_v<T, Screenshot>) FUZZ_CHECK(staysInside(c.file), "a screenshot stays inside");
        // The file is optional for a dump, so the path is checked just when there is one.
        if constexpr (std::is_same_v<T, Dump>)
          FUZZ_CHECK(!c.file || staysInside(*c.file), "a dump stays inside");
      },
      command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParseResult result = parseScript(text, "fuzz.gdscript");
  // Text after the last newline counts as a line even when empty: "quit\n" has two lines, and
  // empty input has one.
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (!result.ok()) {
    FUZZ_CHECK(result.commands.empty(), "a script with errors gives no commands");
    for (const std::string& error : result.errors) {
      FUZZ_CHECK(error.rfind("fuzz.gdscript:", 0) == 0, "an error names the file");
      // atoi stops at the first character after the digits and gives 0 when there are none, so a
      // message without a line number fails the range check.
      const int line = std::atoi(error.c_str() + std::string_view("fuzz.gdscript:").size());
      FUZZ_CHECK(line >= 1 && line <= lines, "an error points at a line of the file");
    }
    return 0;
  }
  int previous = 0;
  for (const ScriptCommand& command : result.commands) {
    const int line = lineOf(command);
    FUZZ_CHECK(line > previous && line <= lines, "commands come one a line, in order");
    previous = line;
    checkCommand(command);
  }
  return 0;
}
