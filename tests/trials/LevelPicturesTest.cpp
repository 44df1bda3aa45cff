// A level's picture from above: drawn offscreen into the folder asked for,
// from the map's ceiling when the level fits under it.
#include "trials/LevelPictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LevelPictures, ALevelThatFitsUnderTheMapsCeilingIsSeenFromIt) {
  // The pictures' own window takes the GL driver with it when it closes; the
  // shared offscreen window holds it to the end, where the leak checker can
  // still tell the driver's memory from ours.
  std::string whyNot;
  if (!testing_support::OffscreenGl::renderer(whyNot)) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << whyNot;
  engine::Log::setMinimumLevel(engine::LogLevel::Warning);
  testing_support::TempDir folder;
  std::ofstream(folder.path() / "01.json") << R"({"name": "Short", "pieces": [
      {"type": "straight", "length": 80}, {"type": "curve", "angle": 90, "radius": 40}, {"type": "straight"}]})";
  std::ostringstream out, errors;
  const int code = trials::LevelPictures::run(levels::LevelRoster::scan(folder.path()), {}, folder.path() / "pictures",
                                              out, errors);
  engine::Log::setMinimumLevel(engine::LogLevel::Info);
  ASSERT_EQ(code, 0) << errors.str();
  EXPECT_THAT(out.str(), ::testing::HasSubstr("level 1 \"Short\": "));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("level01.png, from 350 m"));
  std::ifstream png(folder.path() / "pictures" / "level01.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
