#pragma once
// A mono buffer that synthesised notes and hits are added into. A looping
// track wraps: whatever rings past its end goes on at its start, exactly as it
// would when the loop plays again, so the loop joins without a seam. A one-shot
// track drops what runs past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio {

class SynthTrack {
 public:
  enum class Ends { Cut, Wrap };

  SynthTrack(size_t frames, int sampleRate, Ends ends);
  static SynthTrack lasting(double seconds, int sampleRate, Ends ends);

  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size(); }
  bool wraps() const { return ends_ == Ends::Wrap; }
  size_t frameAt(double seconds) const;

  void add(size_t frame, float value);
  // Scales the whole track so that its loudest sample reaches `peak`.
  void normalise(float peak);
  // Hands the samples over to a clip; the track is empty afterwards.
  ClipHandle finish(std::string name);

 private:
  std::vector<float> samples_;
  int sampleRate_;
  Ends ends_;
};

}  // namespace audio
