#pragma once
// Mono sample data that voices play. Clips never change once made, so the
// mixer's device thread may read them while the main thread holds them too.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
 public:
  // Samples that are not finite numbers become 0. A clip with no samples or a
  // rate of zero is kept, but the mixer will not start it.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size(); }
  double seconds() const;
  // The largest magnitude of any sample.
  float peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

using ClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace audio
