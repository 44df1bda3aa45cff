/*
 * Runs a table of texts through the strict parser and compares both whether a document comes back
 * and the exact wording of the problem.
 */
#include "platform/engine/StrictJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StrictJson, RefusesAKeyTwiceInOneObjectAndBytesAfterTheDocument) {
  const struct {
    // A string with its own length, because the last case has a nul inside: 8 bytes, the nul at
    // offset 8, and 8 more make 17. A C string would end at the nul and read as valid.
    std::string text;
    std::string problem;  // empty: it reads
  } cases[] = {
      {R"({"a": 1, "b": {"a": 2}})", ""},
      {R"([{"a": 1}, {"a": 1}])", ""},
      {R"({"a": {"b": 1}, "c": {"b": 2}})", ""},
      {R"({"a": 1, "a": 1})", "the key \"a\" appears twice in one object"},
      {R"({"a": [{"x": 1, "y": {"z": 1, "z": 2}}]})", "the key \"z\" appears twice in one object"},
      {R"({"line\nbreak": 1, "line\nbreak": 2})", "the key \"line\\nbreak\" appears twice in one object"},
      {R"({"a": 1,})", "not valid JSON"},
      {R"({"a": 1} x)", "not valid JSON"},
      {std::string("{\"a\": 1}\0{\"a\": 2}", 17), "not valid JSON: a nul byte at 8"},
  };
  for (const auto& c : cases) {
    std::string problem;
    const auto document = engine::parseStrictJson(c.text, problem);
    EXPECT_EQ(document.has_value(), c.problem.empty()) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

}  // namespace
