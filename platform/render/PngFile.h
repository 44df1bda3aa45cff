#pragma once
// Writing images as PNG files.
#include <filesystem>
#include <string>

#include "platform/render/Image.h"

namespace render {

// Writes the whole file beside its target and renames it into place, so a
// failed write never leaves half a picture where a good one was. Empty on
// success, else the reason.
std::string savePng(const Image& image, const std::filesystem::path& file);

}  // namespace render
