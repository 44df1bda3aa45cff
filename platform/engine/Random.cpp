/*
 * Spreads one seed over four state words, then maps the raw 64-bit draws to integer ranges and
 * fractions.
 */
#include "platform/engine/Random.h"

namespace engine {
namespace {

uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::setSeed(uint64_t seed) {
  // splitMix advances seed on each call, so the words differ and cannot all be zero, a state
  // next() would never leave.
  for (auto& word : state_) word = splitMix(seed);
}

// xoshiro256**
uint64_t Random::next() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
  // An empty range takes no draw, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, as -2000000000 to 2000000000 spans more than int32_t holds.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do draw = next();
  while (draw >= limit);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}

// A float holds the top 24 bits exactly, so the largest result is 1 - 2^-24.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

}  // namespace engine
