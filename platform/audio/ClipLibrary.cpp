#include "platform/audio/ClipLibrary.h"

#include <cmath>
#include <numbers>

#include "platform/audio/MusicComposer.h"
#include "platform/audio/Synthesizer.h"
#include "platform/engine/Random.h"

namespace audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kRate = ClipLibrary::kSampleRate;

// Peaks leave headroom for music, engine and effects playing at once.
constexpr float kMusicPeak = 0.45f;
constexpr float kLoopEffectPeak = 0.35f;
constexpr float kOneShotPeak = 0.5f;

Score menuScore() {
  return {.name = "menu music",
          .beatsPerMinute = 100,
          .bars = {{60}, {57, true}, {53}, {55}},  // C, A minor, F, G
          .kick = "X.......x.......",
          .snare = "....x.......x...",
          .hat = "..x...x...x...x.",
          .bass = "1.......5.......",
          .arpeggio = "1.3.5.8.5.3.1.3.",
          .padWave = Waveform::Triangle,
          .bassWave = Waveform::Triangle,
          .arpeggioWave = Waveform::Square,
          .padLevel = 0.12f,
          .bassLevel = 0.35f,
          .arpeggioLevel = 0.05f,
          .drumLevel = 0.5f,
          .seed = 11};
}

Score raceScore() {
  return {.name = "race music",
          .beatsPerMinute = 150,
          .bars = {{57, true}, {53}, {60}, {55}},  // A minor, F, C, G
          .kick = "X...x...X...x...",
          .snare = "....X.......X...",
          .hat = "x.X.x.X.x.X.x.X.",
          .bass = "1.1.8.1.1.1.8.5.",
          .arpeggio = "1358135813581358",
          .padWave = Waveform::Saw,
          .bassWave = Waveform::Saw,
          .arpeggioWave = Waveform::Square,
          .padLevel = 0.05f,
          .bassLevel = 0.3f,
          .arpeggioLevel = 0.04f,
          .drumLevel = 0.6f,
          .seed = 23};
}

// A whole number of engine cycles, so the loop is seamless by construction:
// 80 Hz at pitch 1 (600 samples a cycle), 24 cycles.
ClipHandle makeEngineLoop() {
  constexpr int kCycleFrames = 600;
  constexpr int kCycles = 24;
  constexpr int kHarmonics = 40;
  constexpr double kPulseWidth = 0.25;
  // One cycle of a saw mixed with a narrow pulse, from harmonics that fade
  // towards the top, so the source can raise the pitch without harshness.
  std::vector<double> cycle(kCycleFrames, 0.0);
  for (int k = 1; k <= kHarmonics; ++k) {
    const double rolloff = std::exp(-k / 18.0);
    const double saw = 0.6 / k;
    const double pulse = 0.4 * 2.0 / (k * std::numbers::pi) * std::sin(k * std::numbers::pi * kPulseWidth);
    for (int i = 0; i < kCycleFrames; ++i) {
      const double x = kTwoPi * k * i / kCycleFrames;
      cycle[i] += rolloff * (saw * std::sin(x) + pulse * std::cos(x));
    }
  }
  SynthTrack track(kCycleFrames * kCycles, kRate, SynthTrack::Ends::Wrap);
  for (size_t i = 0; i < track.frames(); ++i) {
    // A growl at half the firing rate and a slow swell over the loop keep it from buzzing flat.
    const double growl = 0.8 + 0.2 * std::sin(kTwoPi * i / (2.0 * kCycleFrames));
    const double swell = 0.92 + 0.08 * std::sin(kTwoPi * i / track.frames());
    // Starting a quarter into the cycle puts the loop's join on the gentle
    // part of the wave rather than on the saw's drop.
    track.add(i, static_cast<float>(cycle[(i + kCycleFrames / 4) % kCycleFrames] * growl * swell));
  }
  track.normalise(kLoopEffectPeak);
  return track.finish("engine");
}

// Noise through a band-pass filter whose centre sweeps up and down. The noise
// repeats with the loop and the filter runs over it twice, keeping the second
// pass, so the filter's state at the end matches the start.
ClipHandle makeNitroLoop() {
  const size_t frames = kRate;  // 1 s
  engine::Random random(37);
  std::vector<float> noise(frames);
  for (float& n : noise) n = random.value() * 2.f - 1.f;

  SynthTrack track(frames, kRate, SynthTrack::Ends::Wrap);
  double low = 0.0, band = 0.0;
  constexpr double kDamping = 0.6;
  for (size_t pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      const double sweep = std::sin(kTwoPi * 2.0 * i / frames);
      const double centre = 1400.0 + 800.0 * sweep;
      const double f = 2.0 * std::sin(std::numbers::pi * centre / kRate);
      low += f * band;
      const double high = noise[i] - low - kDamping * band;
      band += f * high;
      if (pass == 1) track.add(i, static_cast<float>(band + 0.3 * low));
    }
  }
  track.normalise(kLoopEffectPeak);
  return track.finish("nitro");
}

ClipHandle makeCoinTick() {
  SynthTrack track = SynthTrack::lasting(0.09, kRate, SynthTrack::Ends::Cut);
  Synthesizer synth(track, 41);
  synth.note(
      {.length = 0.05, .frequency = 2093.0, .amplitude = 0.5f, .attack = 0.001, .release = 0.03, .decay = 0.025});
  synth.note({.length = 0.05,
              .frequency = 3136.0,
              .wave = Waveform::Triangle,
              .amplitude = 0.3f,
              .attack = 0.001,
              .release = 0.03,
              .decay = 0.02});
  track.normalise(kOneShotPeak);
  return track.finish("coin tick");
}

ClipHandle makeBeep(const char* name, double frequency, double length) {
  constexpr double kRelease = 0.04;
  SynthTrack track = SynthTrack::lasting(length + kRelease, kRate, SynthTrack::Ends::Cut);
  Synthesizer synth(track, 43);
  synth.note({.length = length,
              .frequency = frequency,
              .wave = Waveform::Triangle,
              .amplitude = 0.6f,
              .attack = 0.004,
              .release = kRelease});
  synth.note(
      {.length = length, .frequency = frequency * 2.0, .amplitude = 0.2f, .attack = 0.004, .release = kRelease});
  track.normalise(kOneShotPeak);
  return track.finish(name);
}

ClipHandle makeButtonClick() {
  SynthTrack track = SynthTrack::lasting(0.03, kRate, SynthTrack::Ends::Cut);
  Synthesizer synth(track, 47);
  synth.noiseBurst(0.0, 0.006, 0.4f);
  synth.note(
      {.length = 0.015, .frequency = 1500.0, .amplitude = 0.6f, .attack = 0.001, .release = 0.01, .decay = 0.006});
  track.normalise(kOneShotPeak);
  return track.finish("button click");
}

}  // namespace

ClipLibrary::ClipLibrary(Sound sound) : sound_(sound) {}

const ClipHandle& ClipLibrary::clip(Which which) const {
  static constexpr const char* kNames[kCount] = {"menu music", "race music",     "engine",  "nitro",
                                                 "coin tick",  "countdown beep", "go beep", "button click"};
  ClipHandle& slot = clips_[which];
  if (slot) return slot;
  if (sound_ == Sound::Silent) return slot = std::make_shared<AudioClip>(kNames[which], std::vector<float>{}, kRate);
  switch (which) {
    case kMenuMusic: slot = MusicComposer::compose(menuScore(), kRate, kMusicPeak); break;
    case kRaceMusic: slot = MusicComposer::compose(raceScore(), kRate, kMusicPeak); break;
    case kEngineLoop: slot = makeEngineLoop(); break;
    case kNitro: slot = makeNitroLoop(); break;
    case kCoinTick: slot = makeCoinTick(); break;
    case kCountdownBeep: slot = makeBeep(kNames[which], 880.0, 0.15); break;
    case kGoBeep: slot = makeBeep(kNames[which], 1320.0, 0.6); break;
    case kButtonClick: slot = makeButtonClick(); break;
    case kCount: break;
  }
  return slot;
}

std::vector<ClipHandle> ClipLibrary::all() const {
  std::vector<ClipHandle> clips;
  for (int which = 0; which < kCount; ++which) clips.push_back(clip(static_cast<Which>(which)));
  return clips;
}

}  // namespace audio
