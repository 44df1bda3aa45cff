#pragma once
// Every sound of the game, synthesised when the library is made: no sound
// files ship with the game. That takes about 40 ms in an optimised build
// (some 150 ms in a debug one), so the app makes the library once at start-up
// and hands its clips to the scenes.
//
// The music, engine and nitro clips are loops (their sources should loop);
// the rest are one-shots.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio {

class ClipLibrary {
 public:
  static constexpr int kSampleRate = 48000;

  ClipLibrary();

  // Four bars of a calm chord progression over a light beat.
  const ClipHandle& menuMusic() const { return menuMusic_; }
  // Four faster bars with a driving bass and four-on-the-floor drums.
  const ClipHandle& raceMusic() const { return raceMusic_; }
  // The engine at idle; the car's source raises the pitch with speed.
  const ClipHandle& engineLoop() const { return engineLoop_; }
  // The rush of the boost, played while it lasts.
  const ClipHandle& nitro() const { return nitro_; }
  // One tick of the coin counter.
  const ClipHandle& coinTick() const { return coinTick_; }
  // The countdown's "3, 2, 1" beep, and its long, higher "go".
  const ClipHandle& countdownBeep() const { return countdownBeep_; }
  const ClipHandle& goBeep() const { return goBeep_; }
  const ClipHandle& buttonClick() const { return buttonClick_; }

  std::vector<ClipHandle> all() const;

 private:
  ClipHandle menuMusic_;
  ClipHandle raceMusic_;
  ClipHandle engineLoop_;
  ClipHandle nitro_;
  ClipHandle coinTick_;
  ClipHandle countdownBeep_;
  ClipHandle goBeep_;
  ClipHandle buttonClick_;
};

}  // namespace audio
