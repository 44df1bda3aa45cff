/*
 * Walks the score bar by bar and has a Synthesizer add pad, drums, bass and arpeggio into one
 * wrapping track. Each bar lays its pad chord first, then goes through 16 steps, reading a symbol
 * per pattern and turning it into a pitch or a hit level. Parts overlap by simple addition, so the
 * score's levels set only the balance, and the final normalise sets the loudness.
 */
#include "platform/audio/MusicComposer.h"

#include "platform/audio/Synthesizer.h"

namespace audio {
namespace {

// Bass and arpeggio offsets are in semitones from the pad's root: root 57 puts the bass on 33 (55
// Hz) and the arpeggio on 69 (440 Hz).
constexpr int kBassOctaveDown = 24;
constexpr int kArpeggioOctaveUp = 12;

// Semitones above the root for a pattern symbol; -1 for a rest.
int interval(char symbol, const Chord& chord) {
  // Any symbol not listed counts as a rest. The third follows the chord: '3' over root 57 is 60 in
  // minor, 61 in major.
  switch (symbol) {
    case '1': return 0;
    case '3': return chord.minor ? 3 : 4;
    case '5': return 7;
    case '8': return 12;
    default: return -1;
  }
}

char stepOf(const std::string& pattern, int step) {
  // An empty pattern is all rests, which also avoids a modulo by zero; one shorter than a bar
  // repeats within it.
  return pattern.empty() ? '.' : pattern[step % pattern.size()];
}

// Steps from `step` to the next note of the pattern (at least one, at most a bar).
int stepsHeld(const std::string& pattern, int step) {
  // The search runs past the bar's end into the repeat: in "1.1.8.1.1.1.8.5." the '5' on step 14
  // finds the '1' of step 0 and holds 2 steps.
  for (int ahead = 1; ahead < MusicComposer::kStepsPerBar; ++ahead)
    if (stepOf(pattern, step + ahead) != '.') return ahead;
  return MusicComposer::kStepsPerBar;
}

void addDrums(Synthesizer& synth, const Score& score, double at, int step) {
  auto level = [&](const std::string& pattern) {
    const char hit = stepOf(pattern, step);
    // With drumLevel 0.5, a plain snare hit plays at 0.5 * 0.6 * 0.7 = 0.21.
    return hit == 'X' ? score.drumLevel : hit == 'x' ? score.drumLevel * 0.6f : 0.f;
  };
  if (float kick = level(score.kick); kick > 0.f) synth.kick(at, kick);
  if (float snare = level(score.snare); snare > 0.f) synth.snare(at, snare * 0.7f);
  if (float hat = level(score.hat); hat > 0.f) synth.hat(at, hat * 0.5f);
}

}  // namespace

ClipHandle MusicComposer::compose(const Score& score, int sampleRate, float peak) {
  // A quarter of a beat: 150 beats a minute gives 0.1 s a step and 1.6 s a bar.
  const double stepSeconds = 60.0 / score.beatsPerMinute / 4.0;
  const double barSeconds = stepSeconds * kStepsPerBar;
  SynthTrack track = SynthTrack::lasting(barSeconds * score.bars.size(), sampleRate, SynthTrack::Ends::Wrap);
  Synthesizer synth(track, score.seed);

  for (size_t bar = 0; bar < score.bars.size(); ++bar) {
    const Chord& chord = score.bars[bar];
    const double barStart = bar * barSeconds;
    std::vector<double> pad;
    for (char tone : {'1', '3', '5'}) pad.push_back(Synthesizer::midiToHertz(chord.root + interval(tone, chord)));
    // Held for the whole bar, so its 0.3 s release sounds under the next chord's attack.
    synth.chord({.start = barStart,
                 .length = barSeconds,
                 .wave = score.padWave,
                 .amplitude = score.padLevel,
                 .attack = 0.06,
                 .release = 0.3},
                pad);

    for (int step = 0; step < kStepsPerBar; ++step) {
      const double at = barStart + step * stepSeconds;
      addDrums(synth, score, at, step);
      if (int bass = interval(stepOf(score.bass, step), chord); bass >= 0)
        synth.note({.start = at,
                    .length = stepsHeld(score.bass, step) * stepSeconds * 0.9,
                    .frequency = Synthesizer::midiToHertz(chord.root - kBassOctaveDown + bass),
                    .wave = score.bassWave,
                    .amplitude = score.bassLevel,
                    .attack = 0.004,
                    .release = 0.04,
                    .decay = 0.5});
      if (int arp = interval(stepOf(score.arpeggio, step), chord); arp >= 0)
        synth.note({.start = at,
                    .length = stepSeconds * 0.7,
                    .frequency = Synthesizer::midiToHertz(chord.root + kArpeggioOctaveUp + arp),
                    .wave = score.arpeggioWave,
                    .amplitude = score.arpeggioLevel,
                    .attack = 0.003,
                    .release = 0.05,
                    .decay = 0.12});
    }
  }
  // Has to come before finish, which empties the track.
  track.normalise(peak);
  return track.finish(score.name);
}

}  // namespace audio
