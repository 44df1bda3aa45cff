/*
 * Renders notes and drum hits sample by sample and adds them to the caller's track, which must
 * outlive the synthesizer's use of it. Every sound turns its times into frames, then multiplies a
 * waveform or noise by a rising attack and a falling level, with a straight ramp to bring the end
 * down. Frames past the track's end are left to SynthTrack::add, which wraps or drops them. Snare,
 * hat and noise burst draw on one generator seeded in the constructor, so the order of calls
 * affects their noise.
 */
#include "platform/audio/Synthesizer.h"

#include <cmath>
#include <numbers>

namespace audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Drum hits fade in over this long (2 ms): fast enough to stay a hit, slow enough not to click.
constexpr double kHitAttack = 0.002;

// Envelopes run as per-sample steps and factors rather than calls to exp():
// start-up synthesis has to be quick even in a debug build.
double decayFactor(double seconds, double rate) { return seconds > 0.0 ? std::exp(-1.0 / (seconds * rate)) : 1.0; }
// For 0.002 s at 48000 Hz the step is 1/96, so full level takes 96 frames; a time of zero gives 1,
// full level in one step.
double attackStep(double seconds, double rate) { return seconds > 0.0 ? 1.0 / (seconds * rate) : 1.0; }
double rampUp(double rise, double step) { return rise + step < 1.0 ? rise + step : 1.0; }

}  // namespace

Synthesizer::Synthesizer(SynthTrack& track, uint64_t noiseSeed) : track_(track), noise_(noiseSeed) {}

// Note 69 is 440 Hz and 12 semitones double it, so note 57 gives 220 Hz.
double Synthesizer::midiToHertz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Synthesizer::note(const Note& n) { chord(n, {n.frequency}); }

// All frequencies share one envelope and start at phase 0. The shape's own frequency is not read
// here; note() passes it in the list.
void Synthesizer::chord(const Note& shape, const std::vector<double>& frequencies) {
  const double rate = track_.sampleRate();
  const size_t heldFrames = track_.frameAt(shape.length);
  const size_t releaseFrames = track_.frameAt(shape.release);
  const double attack = attackStep(shape.attack, rate);
  const double decay = decayFactor(shape.decay, rate);
  // Falls in a straight line: 0.04 s at 48000 Hz is 1920 frames, each taking 1/1920 off. With no
  // release frames the value goes unused, and the test avoids dividing by zero.
  const double release = releaseFrames > 0 ? 1.0 / releaseFrames : 1.0;
  const size_t voices = frequencies.size();
  std::vector<double> stepStore(voices), phaseStore(voices, 0.0);
  // Raw pointers: a debug build pays a call for every vector access in the loop below.
  double* steps = stepStore.data();
  double* phases = phaseStore.data();
  // Phases count cycles, not radians: 480 Hz at 48000 Hz moves 0.01 a frame.
  for (size_t k = 0; k < voices; ++k) steps[k] = frequencies[k] / rate;
  double rise = 0.0, fall = shape.amplitude, tail = 1.0;
  size_t frame = track_.frameAt(shape.start);
  // The release comes on top of the length, so a one-shot track needs room for both or its end is
  // cut off.
  for (size_t i = 0; i < heldFrames + releaseFrames; ++i, ++frame) {
    if (i >= heldFrames) tail -= release;
    float value = 0.f;
    for (size_t k = 0; k < voices; ++k) {
      value += waveformSample(shape.wave, phases[k], steps[k]);
      phases[k] += steps[k];
      // Subtracting 1 rather than resetting to 0 keeps the fraction and so the pitch. Once is
      // enough while the frequency stays below the sample rate.
      if (phases[k] >= 1.0) phases[k] -= 1.0;
    }
    track_.add(frame, static_cast<float>(rise * fall * tail) * value);
    // Stepped after the sample is added, so a note starts from exact silence; the drum hits step
    // first and start one step up.
    rise = rampUp(rise, attack);
    fall *= decay;
  }
}

void Synthesizer::kick(double start, float amplitude) {
  const double rate = track_.sampleRate();
  const size_t frames = track_.frameAt(0.35);
  const double attack = attackStep(kHitAttack, rate);
  const double sweepFactor = decayFactor(0.03, rate);
  const double levelFactor = decayFactor(0.12, rate);
  double rise = 0.0, sweep = 100.0, level = amplitude, phase = 0.0;
  size_t frame = track_.frameAt(start);
  for (size_t i = 0; i < frames; ++i, ++frame) {
    rise = rampUp(rise, attack);
    // The exponential level never reaches zero by itself; this line falls to 1/frames on the last
    // frame, so the hit ends without a click.
    const double tail = 1.0 - static_cast<double>(i) / frames;
    track_.add(frame, static_cast<float>(rise * level * tail * std::sin(kTwoPi * phase)));
    // The pitch drops from 150 Hz towards 50 Hz; after 0.03 s the sweep is down to 100/e, about
    // 37, giving 87 Hz.
    phase += (50.0 + sweep) / rate;
    if (phase >= 1.0) phase -= 1.0;
    sweep *= sweepFactor;
    level *= levelFactor;
  }
}

void Synthesizer::snare(double start, float amplitude) {
  const double rate = track_.sampleRate();
  const size_t frames = track_.frameAt(0.25);
  const double attack = attackStep(kHitAttack, rate);
  const double crackFactor = decayFactor(0.05, rate);
  const double bodyFactor = decayFactor(0.04, rate);
  // Two layers with their own decays: filtered noise starting at 1 and a 185 Hz tone starting at
  // 0.6, which dies away slightly sooner.
  double rise = 0.0, crack = 1.0, body = 0.6, phase = 0.0;
  float smoothed = 0.f;
  size_t frame = track_.frameAt(start);
  for (size_t i = 0; i < frames; ++i, ++frame) {
    rise = rampUp(rise, attack);
    const double tail = 1.0 - static_cast<double>(i) / frames;
    // A one-pole low-pass takes the fizz off the noise.
    smoothed += 0.5f * (noise() - smoothed);
    const double value = crack * smoothed + body * std::sin(kTwoPi * phase);
    track_.add(frame, static_cast<float>(rise * tail * amplitude * value));
    phase += 185.0 / rate;
    if (phase >= 1.0) phase -= 1.0;
    crack *= crackFactor;
    body *= bodyFactor;
  }
}

void Synthesizer::hat(double start, float amplitude) {
  const double rate = track_.sampleRate();
  const size_t frames = track_.frameAt(0.08);
  const double attack = attackStep(kHitAttack, rate);
  const double levelFactor = decayFactor(0.015, rate);
  double rise = 0.0, level = amplitude;
  float previous = 0.f;
  size_t frame = track_.frameAt(start);
  for (size_t i = 0; i < frames; ++i, ++frame) {
    rise = rampUp(rise, attack);
    const double tail = 1.0 - static_cast<double>(i) / frames;
    // The difference of successive noise samples keeps only the highs.
    const float white = noise();
    // Halving keeps the difference of two samples within the range of a single one.
    const float bright = 0.5f * (white - previous);
    previous = white;
    track_.add(frame, static_cast<float>(rise * level * tail) * bright);
    level *= levelFactor;
  }
}

// Has no exponential decay, only the attack and the straight fall. In a 0.006 s burst at 48000 Hz
// the attack takes 96 of 288 frames, so the envelope peaks at about two thirds of the amplitude.
void Synthesizer::noiseBurst(double start, double length, float amplitude) {
  const size_t frames = track_.frameAt(length);
  const double attack = attackStep(kHitAttack, track_.sampleRate());
  double rise = 0.0;
  size_t frame = track_.frameAt(start);
  for (size_t i = 0; i < frames; ++i, ++frame) {
    rise = rampUp(rise, attack);
    const double tail = 1.0 - static_cast<double>(i) / frames;
    track_.add(frame, static_cast<float>(rise * tail * amplitude) * noise());
  }
}

}  // namespace audio
