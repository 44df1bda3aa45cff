#pragma once
// Turns a short score (a chord a bar, and step patterns for the drums, the
// bass and an arpeggio) into a music loop. The track wraps, so the last bar
// rings into the first and the loop repeats without a seam.
//
// Patterns have 16 steps a bar (sixteenth notes) and repeat every bar:
//   drums      'x' a hit, 'X' an accented hit, '.' nothing
//   bass       '1' the chord's root, '5' its fifth, '8' the root an octave up;
//              a note holds until the next one
//   arpeggio   '1' '3' '5' the chord's tones, '8' the root an octave up; one step each
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Waveform.h"

namespace audio {

struct Chord {
  int root;  // MIDI note number of the root in the pad's octave
  bool minor = false;
};

struct Score {
  std::string name;
  int beatsPerMinute = 120;
  std::vector<Chord> bars;
  std::string kick, snare, hat, bass, arpeggio;
  Waveform padWave = Waveform::Triangle;
  Waveform bassWave = Waveform::Triangle;
  Waveform arpeggioWave = Waveform::Square;
  float padLevel = 0.1f;
  float bassLevel = 0.3f;
  float arpeggioLevel = 0.08f;
  float drumLevel = 0.5f;
  uint64_t seed = 1;  // for the drums' noise
};

class MusicComposer {
 public:
  static constexpr int kStepsPerBar = 16;

  // The loop, normalised to `peak`.
  static ClipHandle compose(const Score& score, int sampleRate, float peak);
};

}  // namespace audio
