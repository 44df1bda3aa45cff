/*
 * Writes small JSON files into a temporary folder and hands them to Settings::load, which gives
 * back either settings or nothing plus an error text. Accepted files are checked field by field,
 * including that a key left out of the file keeps the value of a default-built Settings. Refused
 * files are checked by their complete message, so the wording, the path prefix and the escaping
 * are all part of what is held fixed.
 */
#include "state/Settings.h"

#include <fstream>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned for loading. The name is fixed, so a second call in the same folder
// replaces the earlier text.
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

  // Without a trailing slash the address has to come back character for character. The scheme is
  // accepted in capitals, and neither the host's case nor the path and query are normalised.
  for (const char* address : {"http://shop.test", "HTTPS://Shop.Test/path?x=1"}) {
    // The address is spliced in as raw JSON text, so an entry of this list must not need escaping.
    const auto web = Settings::load(write(dir, std::string(R"({"storeAddress": ")") + address + "\"}"), error);
    ASSERT_TRUE(web) << error;
    EXPECT_EQ(web->storeAddress, address);
  }
}

TEST(Settings, NumbersAtTheEndsOfTheirRangesAreTakenAsTheyAre) {
  testing_support::TempDir dir;
  // Both limits belong to the range. 0.05 is the delicate one: as a float it is slightly larger
  // than as a double, so comparing the parsed double with a float limit would refuse it. The
  // second row also shows that whole JSON numbers are taken for fractional settings.
  for (const auto& [text, tilt, scale] : {std::tuple{R"({"tiltSensitivity": 0.05, "renderScale": 0.25})", 0.05f, 0.25f},
                                          std::tuple{R"({"tiltSensitivity": 5, "renderScale": 1})", 5.f, 1.f}}) {
    std::string error;
    const auto settings = Settings::load(write(dir, text), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->tiltSensitivity, tilt);
    EXPECT_EQ(settings->renderScale, scale);
  }
}

TEST(Settings, BadFilesGetOneLineNamingTheProblem) {
  testing_support::TempDir dir;
  // Each text is one mistake and each problem is everything after "settings file <path>: ". In the
  // raw strings \n is a JSON escape, so the loaded value holds a real newline while the message
  // must show it as backslash and n again.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[1]", "expected a JSON object of settings"},
      {R"({"vsync": "yes"})", "\"vsync\" must be true or false"},
      {R"({"storeAddress": 3})", "\"storeAddress\" must be text"},
      {R"({"tiltSensitivity": "high"})", "\"tiltSensitivity\" must be a number"},
      {R"({"antialiasing": 2.5})", "\"antialiasing\" must be a whole number"},
      {R"({"antialiasing": 64})", "\"antialiasing\" must be between 0 and 16"},
      {R"({"videoFailureRate": 1.5})", "\"videoFailureRate\" must be between 0 and 1"},
      {R"({"videoSeed": 0.5})", "\"videoSeed\" must be a whole number"},
      {R"({"renderScale": 9})", "\"renderScale\" must be between 0.25 and 1"},
      {R"({"renderScale": 1.5})", "\"renderScale\" must be between 0.25 and 1"},
      {R"({"renderScale": 0.2})", "\"renderScale\" must be between 0.25 and 1"},
      {R"({"tiltSensitivity": 20})", "\"tiltSensitivity\" must be between 0.05 and 5"},
      {R"({"tiltSensitivity": 0})", "\"tiltSensitivity\" must be between 0.05 and 5"},
      {R"({"tiltSensitivity": -1e300})", "\"tiltSensitivity\" must be between 0.05 and 5"},
      {R"({"volume": 1})", "unknown setting \"volume\""},
      {R"({"storeAddress": "ftp://store.test"})",
       "\"storeAddress\" must be an http or https address, got \"ftp://store.test\""},
      {R"({"storeAddress": "store.test"})", "\"storeAddress\" must be an http or https address, got \"store.test\""},
      {R"({"storeAddress": "https://"})", "\"storeAddress\" must be an http or https address, got \"https://\""},
      {R"({"storeAddress": "https:///x"})", "\"storeAddress\" must be an http or https address, got \"https:///x\""},
      {R"({"storeAddress": "https://a.test b"})",
       "\"storeAddress\" must be an http or https address, got \"https://a.test b\""},
      {R"({"storeAddress": "https://a.test\n"})",
       "\"storeAddress\" must be an http or https address, got \"https://a.test\\n\""},
      {R"({"privacyPolicyAddress": "file:///etc/passwd"})",
       "\"privacyPolicyAddress\" must be an http or https address, got \"file:///etc/passwd\""},
      {R"({"vsync": true, "vsync": false})", "the key \"vsync\" appears twice in one object"},
      // A key from the file is escaped, so it cannot break the line or fake a log line of its own.
      {R"({"vol\nume": 1})", R"(unknown setting "vol\nume")"},
  };
  for (const auto& c : cases) {
    // A fresh string each round, so a message from the case before cannot satisfy this one.
    std::string error;
    const auto file = write(dir, c.text);
    EXPECT_FALSE(Settings::load(file, error)) << c.text;
    EXPECT_EQ(error, "settings file " + file.string() + ": " + c.problem);
  }
  // The library would stop at the nul byte and take the object before it.
  std::string trailing;
  const auto file = dir.path() / "trailing.json";
  // The length is passed because a plain literal would end at its first nul: 15 bytes of the first
  // object, the nul at offset 15, then 16 bytes of the second make 32.
  std::ofstream(file, std::ios::binary) << std::string("{\"vsync\": true}\0{\"vsync\": false}", 32);
  EXPECT_FALSE(Settings::load(file, trailing));
  EXPECT_EQ(trailing, "settings file " + file.string() + ": not valid JSON: a nul byte at 15");

  std::string error;
  EXPECT_FALSE(Settings::load(dir.path() / "missing.json", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
