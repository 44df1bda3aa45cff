#pragma once
// Mixes the playing voices into float stereo at 48 kHz, for the SDL audio
// device or, in tests, into a plain buffer. Every operation takes the mixer's
// lock: the device pulls from SDL's audio thread while the game changes
// voices from the main thread.
//
// Two switches silence everything: the global pause (the engine's flag,
// pushed each frame by GlobalPauseFeed) and suspension (the app in the
// background). While either holds, voices keep their place and carry on
// from it afterwards.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Weak.h"

namespace audio {

class AudioDevice;

// A playing sound; 0 means none. Ids are never reused, so a stale one is harmless.
using VoiceId = uint64_t;

struct VoiceSettings {
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // playback speed: 2 plays twice as fast and an octave up
  bool loop = false;
};

class Mixer : public engine::Lifetime {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  // Stops and the global pause fade over this many frames (5 ms) instead of
  // cutting a waveform mid-swing, which clicks.
  static constexpr size_t kFadeFrames = 240;
  // Beyond this many voices new sounds are refused: a runaway caller must not eat the audio thread.
  static constexpr size_t kMaxVoices = 64;
  static constexpr float kMaxPitch = 16.f;

  // A mixer without a device: it mixes only when asked (tests, headless tools).
  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the SDL audio device, which then pulls the mix. `driver` names an SDL
  // audio driver ("dummy" in headless runs), empty for SDL's choice. False, with
  // a log line, when no device opens: the mixer goes on without one, silent.
  bool openDevice(const std::string& driver = {});
  bool hasDevice() const { return device_ != nullptr; }
  void closeDevice();

  // 0 when the clip is missing or empty, or too many voices play.
  VoiceId play(ClipHandle clip, const VoiceSettings& settings);
  // The voice fades out over kFadeFrames and is no longer playing from now on.
  void stop(VoiceId voice);
  void stopAll();
  // True from play until stop or, for a voice that does not loop, the end of its clip.
  bool isPlaying(VoiceId voice) const;
  void setVolume(VoiceId voice, float volume);
  void setPitch(VoiceId voice, float pitch);
  void setLoop(VoiceId voice, bool loop);
  // Voices being mixed, those fading out after a stop included.
  size_t voiceCount() const;

  void setPaused(bool paused);
  bool paused() const;
  // For the app going to the background and coming back: the device stops pulling.
  void suspend();
  void resume();
  bool suspended() const;

  // Writes the next `frames` interleaved stereo frames to `out`, advancing the
  // voices. The device calls it from its thread; tests call it directly.
  void mixInto(float* out, size_t frames);

 private:
  struct Voice {
    VoiceId id;
    ClipHandle clip;
    double position = 0.0;  // in clip frames
    VoiceSettings settings;
    bool stopping = false;
    size_t fadeLeft = 0;  // frames of the fade-out still to play after a stop
  };

  Voice* findPlaying(VoiceId voice);
  const Voice* findPlaying(VoiceId voice) const;
  // Adds one voice into the buffer; false once the voice is finished.
  static bool mixVoice(Voice& voice, float* out, size_t frames);
  void mixVoices(float* out, size_t frames);
  // Moves the pause fade one frame per frame over `frames` frames, scaling them.
  void rampPauseGain(float* out, size_t frames);
  // Nothing of the mix can be heard: stops need no fade-out.
  bool silentLocked() const { return suspended_ || (paused_ && pauseLevel_ == 0); }

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  bool suspended_ = false;
  // Follows the pause one frame at a time: kFadeFrames playing, 0 paused.
  size_t pauseLevel_ = kFadeFrames;
  // Last, so it closes (and its thread stops calling in) before anything else goes.
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace audio
