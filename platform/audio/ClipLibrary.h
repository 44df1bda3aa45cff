#pragma once
// Every sound of the game, synthesised when first asked for: no sound files
// ship with the game. Synthesis takes some 40 ms in an optimised build (150 ms
// in a debug one), so a window shows its first frame before any of it, and
// each scene pays only for the sounds it uses. A silent library (headless
// runs, which open no audio device) makes empty clips of the same names and
// synthesises nothing. Main thread only.
//
// The music, engine and nitro clips are loops (their sources should loop);
// the rest are one-shots.
#include <array>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio {

class ClipLibrary {
 public:
  static constexpr int kSampleRate = 48000;

  enum class Sound { Synthesised, Silent };

  explicit ClipLibrary(Sound sound = Sound::Synthesised);

  // Four bars of a calm chord progression over a light beat.
  const ClipHandle& menuMusic() const { return clip(kMenuMusic); }
  // Four faster bars with a driving bass and four-on-the-floor drums.
  const ClipHandle& raceMusic() const { return clip(kRaceMusic); }
  // The engine at idle; the car's source raises the pitch with speed.
  const ClipHandle& engineLoop() const { return clip(kEngineLoop); }
  // The rush of the boost, played while it lasts.
  const ClipHandle& nitro() const { return clip(kNitro); }
  // One tick of the coin counter.
  const ClipHandle& coinTick() const { return clip(kCoinTick); }
  // The countdown's "3, 2, 1" beep, and its long, higher "go".
  const ClipHandle& countdownBeep() const { return clip(kCountdownBeep); }
  const ClipHandle& goBeep() const { return clip(kGoBeep); }
  const ClipHandle& buttonClick() const { return clip(kButtonClick); }

  std::vector<ClipHandle> all() const;

 private:
  enum Which { kMenuMusic, kRaceMusic, kEngineLoop, kNitro, kCoinTick, kCountdownBeep, kGoBeep, kButtonClick, kCount };
  // Made on first use.
  const ClipHandle& clip(Which which) const;

  Sound sound_;
  mutable std::array<ClipHandle, kCount> clips_;
};

}  // namespace audio
