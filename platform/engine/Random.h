#pragma once
// The one seedable random source of the game. The mapping to a range is our
// own (not the standard distributions) so a seed gives the same draws on every
// platform and library.
#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  using State = std::array<uint64_t, 4>;

  explicit Random(uint64_t seed = 1) { setSeed(seed); }

  void setSeed(uint64_t seed);
  // Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform in [0, 1).
  float value();
  uint64_t next();
  // The whole generator, so a recorded race can start again from the same draws.
  State state() const { return state_; }
  void setState(const State& state) { state_ = state; }

 private:
  State state_ = {};
};

}  // namespace engine
