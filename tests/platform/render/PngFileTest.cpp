/*
 * Drives render::savePng against real files in temporary folders. savePng returns an empty string
 * on success and the reason on failure, so the tests compare its result with "" or search it for a
 * phrase. A written picture is decoded again with stb_image to compare its pixels, and files that
 * must survive are checked after the call.
 */
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

render::Image gradient(int width, int height) {
  render::Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
      // Red encodes the column and green the row, so a shifted, flipped or transposed picture
      // gives wrong values. Columns and rows up to 25 stay distinct (250); from 26 on the byte
      // wraps.
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 10);
      p[2] = 7;
      p[3] = 255;
    }
  return image;
}

TEST(PngFileTest, WritesAFileThatReadsBackPixelForPixel) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "shot.png";
  // The target already exists, so the save has to replace a file as well as create one.
  std::ofstream(file) << "an older picture";
  ASSERT_EQ(render::savePng(gradient(5, 3), file), "");
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  // With 5 pixels a row, the pixel is number 14 and starts at byte 56; gradient() gave it red 4 *
  // 10 and green 2 * 10.
  EXPECT_EQ(pixels[(2 * 5 + 4) * 4 + 0], 40) << "row 2, column 4 keeps its place";
  EXPECT_EQ(pixels[(2 * 5 + 4) * 4 + 1], 20);
  stbi_image_free(pixels);
  EXPECT_FALSE(fs::exists(dir.path() / "shot.png.partial"));
}

TEST(PngFileTest, ALinkWhereThePartialFileGoesIsNotWrittenThrough) {
  testing_support::TempDir dir, elsewhere;
  const fs::path outside = elsewhere.path() / "victim";
  std::ofstream(outside) << "keep me";
  fs::create_symlink(outside, dir.path() / "shot.png.partial");
  ASSERT_EQ(render::savePng(gradient(2, 2), dir.path() / "shot.png"), "");
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir.path() / "shot.png"));
}

TEST(PngFileTest, BadTargetsAndImagesAreRefusedWithTheirReason) {
  testing_support::TempDir dir;
  const fs::path kept = dir.path() / "kept.png";
  ASSERT_EQ(render::savePng(gradient(2, 2), kept), "");
  const auto keptSize = fs::file_size(kept);

  struct Case {
    fs::path file;
    render::Image image;
    std::string reason;
  };
  render::Image malformed = gradient(4, 4);
  // A 4 by 4 image needs 64 bytes, so its size no longer matches its data.
  malformed.rgba.resize(10);
  const Case cases[] = {
      {dir.path() / "missing" / "shot.png", gradient(2, 2), "does not exist"},
      {dir.path(), gradient(2, 2), "folder"},
      {"", gradient(2, 2), "no file name"},
      {kept, render::Image{}, "empty or malformed"},
      {kept, malformed, "empty or malformed"},
  };
  for (const Case& c : cases) {
    const std::string error = render::savePng(c.image, c.file);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
  EXPECT_EQ(fs::file_size(kept), keptSize) << "a refused write touched the good file";
}

}  // namespace
