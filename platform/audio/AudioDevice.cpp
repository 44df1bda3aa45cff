#include "platform/audio/AudioDevice.h"

#include <utility>

#include "platform/engine/Log.h"

namespace audio {
namespace {

constexpr int kChannels = 2;
// About 21 ms at 48 kHz: short enough for a click to feel immediate, long
// enough that a busy machine does not starve the device.
constexpr Uint16 kDeviceFrames = 1024;

void reportSilence(const std::string& what) {
  engine::Log::warning("audio: " + what + " (" + SDL_GetError() + "); the game runs without sound");
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& driver, int sampleRate, MixFunction mix) {
  // The hint is read only while SDL audio starts, so it is dropped right after
  // and a later open without a driver name gets SDL's own choice again.
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) {
    reportSilence("SDL audio did not start");
    return nullptr;
  }

  std::unique_ptr<AudioDevice> device(new AudioDevice(std::move(mix)));
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = &AudioDevice::pull;
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the
  // mix function always sees the format above.
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device->id_ == 0) {
    reportSilence("no audio device opened");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  engine::Log::info("audio: device open on the '" + device->driverName() + "' driver, " +
                    std::to_string(sampleRate) + " Hz stereo");
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::setPaused(bool paused) { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

std::string AudioDevice::driverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "unknown";
}

void AudioDevice::pull(void* self, Uint8* stream, int bytes) {
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
  static_cast<AudioDevice*>(self)->mix_(reinterpret_cast<float*>(stream), frames);
}

}  // namespace audio
