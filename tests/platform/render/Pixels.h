#pragma once
// Comparing read-back pixels with expected colours.
#include <gtest/gtest.h>

#include <cstdlib>

#include <glm/glm.hpp>

namespace testing_support {

inline int luminance(glm::u8vec4 p) { return p.r + p.g + p.b; }

// Whether a pixel's RGB is within `tolerance` steps of a 0..1 colour.
inline ::testing::AssertionResult pixelNear(glm::u8vec4 actual, glm::vec3 expected, int tolerance = 3) {
  const glm::ivec3 want(glm::round(glm::clamp(expected, 0.f, 1.f) * 255.f));
  for (int c = 0; c < 3; ++c)
    if (std::abs(int{actual[c]} - want[c]) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << int{actual.r} << ", " << int{actual.g} << ", "
                                           << int{actual.b} << ") is not (" << want.r << ", " << want.g << ", "
                                           << want.b << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
