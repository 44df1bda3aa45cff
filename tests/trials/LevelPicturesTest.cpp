// A level's picture from above: drawn offscreen into the folder asked for,
// from the map's ceiling when the level fits under it.
#include "trials/LevelPictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LevelPictures, ALevelThatFitsUnderTheMapsCeilingIsSeenFromIt) {
  engine::Log::setMinimumLevel(engine::LogLevel::Warning);
  testing_support::TempDir folder;
  std::ofstream(folder.path() / "01.json") << R"({"name": "Short", "pieces": [
      {"type": "straight", "length": 80}, {"type": "curve", "angle": 90, "radius": 40}, {"type": "straight"}]})";
  std::ostringstream out, errors;
  const int code = trials::LevelPictures::run(levels::LevelRoster::scan(folder.path()), {}, folder.path() / "pictures",
                                              out, errors);
  engine::Log::setMinimumLevel(engine::LogLevel::Info);
  if (code != 0 && errors.str().find("no renderer") != std::string::npos)
    GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << errors.str();
  ASSERT_EQ(code, 0) << errors.str();
  EXPECT_THAT(out.str(), ::testing::HasSubstr("level 1 \"Short\": "));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("level01.png, from 350 m"));
  std::ifstream png(folder.path() / "pictures" / "level01.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
