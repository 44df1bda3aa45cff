/*
 * Encodes an image to PNG in memory, then writes the bytes to a temporary file and renames that
 * over the target. The image and path are checked first, so a bad request fails before the disk is
 * touched. Failures come back as text.
 */
#include "platform/render/PngFile.h"

#include <fstream>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace render {
namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string savePng(const Image& image, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string name = file.string();
  // Four bytes a pixel: a 2x3 image must hold exactly 24. The cast comes first so the product is
  // not computed in int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return "cannot write " + name + ": the image is empty or malformed";
  if (file.empty() || !file.has_filename()) return "cannot write a screenshot: no file name given";
  std::error_code error;
  if (fs::is_directory(file, error)) return "cannot write " + name + ": it is a folder";
  const fs::path folder = file.parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error))
    return "cannot write " + name + ": the folder " + folder.string() + " does not exist";

  std::string bytes;
  if (!stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return "cannot write " + name + ": the PNG encoder failed";

  fs::path partial = file;
  partial += ".partial";
  // A partial file left by a failed write, or a link put in its place, goes
  // first: writing through a link would put the picture wherever it points.
  fs::remove(partial, error);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a disk that fills up
    // at the last moment.
    out.close();
    if (!out) {
      fs::remove(partial, error);
      return "cannot write " + name + ": the file could not be written";
    }
  }
  fs::rename(partial, file, error);
  if (error) {
    // Taken before the removal, which overwrites the error code.
    const std::string reason = error.message();
    fs::remove(partial, error);
    return "cannot write " + name + ": " + reason;
  }
  return {};
}

}  // namespace render
