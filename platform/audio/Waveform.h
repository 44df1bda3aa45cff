#pragma once
// The basic oscillator shapes the synthesised clips are made of.

namespace audio {

enum class Waveform { Sine, Triangle, Saw, Square };

// One sample of `wave` at `phase` (in cycles, 0..1) for an oscillator whose
// phase moves by `phaseStep` per sample. The saw and the square are rounded
// off at their jumps (polyBLEP) so that high notes do not alias into hiss.
float waveformSample(Waveform wave, double phase, double phaseStep);

}  // namespace audio
