#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 0) {
  // One bad sample would poison every mix it takes part in. (An index loop:
  // iterators cost a call per sample in a debug build.)
  float* data = samples_.data();
  for (size_t i = 0, count = samples_.size(); i < count; ++i)
    if (!std::isfinite(data[i])) data[i] = 0.f;
}

double AudioClip::seconds() const {
  return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
}

float AudioClip::peak() const {
  float loudest = 0.f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  return loudest;
}

}  // namespace audio
