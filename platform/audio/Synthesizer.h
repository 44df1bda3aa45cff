#pragma once
// Writes the instruments of the synthesised clips into a track: shaped notes
// on the basic waveforms, and three drums made of tone and noise. Noise comes
// from a seeded source, so a clip is the same on every run.
#include <cstdint>
#include <vector>

#include "platform/audio/SynthTrack.h"
#include "platform/audio/Waveform.h"
#include "platform/engine/Random.h"

namespace audio {

struct Note {
  double start = 0.0;    // seconds into the track
  double length = 0.25;  // seconds held before the release starts
  double frequency = 440.0;
  Waveform wave = Waveform::Sine;
  float amplitude = 0.5f;
  double attack = 0.005;  // seconds of fade-in, so no note starts with a click
  double release = 0.05;  // seconds of fade-out after the held part
  double decay = 0.0;     // above 0: the level falls by e every `decay` seconds (plucked notes)
};

class Synthesizer {
 public:
  Synthesizer(SynthTrack& track, uint64_t noiseSeed);

  void note(const Note& note);
  // Notes sounding together under one envelope (a pad); the shape's own frequency is not used.
  void chord(const Note& shape, const std::vector<double>& frequencies);
  // A thump: a sine falling quickly from 150 Hz to 50 Hz.
  void kick(double start, float amplitude);
  // A crack of noise over a short low tone.
  void snare(double start, float amplitude);
  // A tick of bright noise.
  void hat(double start, float amplitude);
  // Plain noise, fading out over `length` seconds.
  void noiseBurst(double start, double length, float amplitude);

  static double midiToHertz(int note);

 private:
  float noise() { return noise_.value() * 2.f - 1.f; }

  SynthTrack& track_;
  engine::Random noise_;
};

}  // namespace audio
