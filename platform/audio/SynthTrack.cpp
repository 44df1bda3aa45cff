#include "platform/audio/SynthTrack.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace audio {

SynthTrack::SynthTrack(size_t frames, int sampleRate, Ends ends)
    : samples_(frames, 0.f), sampleRate_(sampleRate), ends_(ends) {}

SynthTrack SynthTrack::lasting(double seconds, int sampleRate, Ends ends) {
  return SynthTrack(static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate)), sampleRate, ends);
}

size_t SynthTrack::frameAt(double seconds) const {
  return static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate_));
}

void SynthTrack::add(size_t frame, float value) {
  if (samples_.empty()) return;
  if (frame >= samples_.size()) {
    if (!wraps()) return;
    frame %= samples_.size();
  }
  samples_[frame] += value;
}

// Plain index loops: iterators cost a call per sample in a debug build, and
// these passes run over every sample of the music at start-up.
void SynthTrack::normalise(float peak) {
  float* samples = samples_.data();
  const size_t count = samples_.size();
  float loudest = 0.f;
  for (size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::fabs(samples[i]));
  if (loudest <= 0.f) return;
  const float gain = peak / loudest;
  for (size_t i = 0; i < count; ++i) samples[i] *= gain;
}

ClipHandle SynthTrack::finish(std::string name) {
  return std::make_shared<const AudioClip>(std::move(name), std::exchange(samples_, {}), sampleRate_);
}

}  // namespace audio
