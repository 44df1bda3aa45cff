#pragma once
// The SDL audio device: it pulls float stereo at the mixer's rate from a mix
// function on SDL's audio thread. Opening can fail (no sound card, no driver);
// the caller then carries on without one.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace audio {

class AudioDevice {
 public:
  // Fills `frames` interleaved stereo frames; runs on SDL's audio thread.
  using MixFunction = std::function<void(float* out, size_t frames)>;

  // `driver` names an SDL audio driver ("dummy" for headless runs); empty lets
  // SDL choose (the SDL_AUDIODRIVER variable still applies). The name only
  // counts when SDL audio is not already running. nullptr, with one log line
  // saying why, when no device opens.
  static std::unique_ptr<AudioDevice> open(const std::string& driver, int sampleRate, MixFunction mix);
  // Stops the audio thread before returning, so the mix function is never called afterwards.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void setPaused(bool paused);
  // The SDL driver in use, for logs.
  std::string driverName() const;

 private:
  explicit AudioDevice(MixFunction mix) : mix_(std::move(mix)) {}
  static void pull(void* self, Uint8* stream, int bytes);

  MixFunction mix_;
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace audio
