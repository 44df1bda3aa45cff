#pragma once
// Pixels on the CPU, 8-bit RGBA, top row first.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  glm::u8vec4 pixel(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace render
