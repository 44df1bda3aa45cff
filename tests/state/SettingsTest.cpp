#include "state/Settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

std::filesystem::path write(const testing_support::TempDir& dir, const std::string& text) {
  const auto file = dir.path() / "settings.json";
  std::ofstream(file) << text;
  return file;
}

TEST(Settings, FileValuesOverTheDefaults) {
  testing_support::TempDir dir;
  std::string error;
  const auto settings =
      Settings::load(write(dir, R"({"storeAddress": "https://shop.test/", "autoAccelerate": true})"), error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->storeAddress, "https://shop.test") << "a trailing slash would double in store links";
  EXPECT_TRUE(settings->autoAccelerate);
  EXPECT_EQ(settings->publisherName, Settings().publisherName);
}

TEST(Settings, BadFilesGetOneLineNamingTheProblem) {
  testing_support::TempDir dir;
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[1]", "expected a JSON object of settings"},
      {R"({"vsync": "yes"})", "\"vsync\" must be true or false"},
      {R"({"storeAddress": 3})", "\"storeAddress\" must be text"},
      {R"({"tiltSensitivity": "high"})", "\"tiltSensitivity\" must be a number"},
      {R"({"renderScale": 9})", "\"renderScale\" must be between 0.25 and 2"},
      {R"({"antialiasing": 2.5})", "\"antialiasing\" must be a whole number"},
      {R"({"antialiasing": 64})", "\"antialiasing\" must be between 0 and 16 samples"},
      {R"({"volume": 1})", "unknown setting \"volume\""},
      // A key from the file is escaped, so it cannot break the line or fake a log line of its own.
      {R"({"vol\nume": 1})", R"(unknown setting "vol\nume")"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto file = write(dir, c.text);
    EXPECT_FALSE(Settings::load(file, error)) << c.text;
    EXPECT_EQ(error, "settings file " + file.string() + ": " + c.problem);
  }
  std::string error;
  EXPECT_FALSE(Settings::load(dir.path() / "missing.json", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
