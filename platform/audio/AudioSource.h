#pragma once
// A sound on a scene object: a clip with its loop, volume and pitch, played
// through the engine's mixer service. One voice at a time: playing again
// restarts the clip. Stopping, disabling the component, switching its object
// off or destroying it stops the voice.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace audio {

class AudioSource : public engine::Component {
 public:
  struct Settings {
    ClipHandle clip;
    VoiceSettings voice = {};
    bool playOnEnable = false;
  };

  AudioSource() = default;
  explicit AudioSource(Settings settings);
  ~AudioSource() override;

  const ClipHandle& clip() const { return clip_; }
  // A new clip stops the one playing.
  void setClip(ClipHandle clip);
  bool loop() const { return settings_.loop; }
  void setLoop(bool loop);
  // 0..1; values outside are clamped by the mixer.
  float volume() const { return settings_.volume; }
  void setVolume(float volume);
  // Playback speed and pitch together: 2 is twice as fast, an octave up.
  float pitch() const { return settings_.pitch; }
  void setPitch(float pitch);
  // Starts the clip each time the source becomes enabled and active.
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool play) { playOnEnable_ = play; }

  // From the start of the clip. A disabled source, or one on an inactive
  // object, does not play (with a log line, as that is a mistake of the caller).
  void play();
  void stop();
  bool isPlaying() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Weak<Mixer> mixer_;  // the mixer the voice plays on
  VoiceId voice_ = 0;
  ClipHandle clip_;
  VoiceSettings settings_;
  bool playOnEnable_ = false;
};

}  // namespace audio
