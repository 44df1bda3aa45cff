/*
 * Plays a clip by holding a voice number on the engine's Mixer. play() sets the weak mixer_ and
 * voice_ together and stop() clears them together; while mixer_ is empty the setters only change
 * the stored settings, which the next play() hands to the mixer. Enabling, disabling, changing the
 * clip and destruction all go through these two methods.
 */
#include "platform/audio/AudioSource.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace audio {

AudioSource::AudioSource(Settings settings)
    : clip_(std::move(settings.clip)), settings_(settings.voice), playOnEnable_(settings.playOnEnable) {}

AudioSource::~AudioSource() { stop(); }

void AudioSource::setClip(ClipHandle clip) {
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
  settings_.loop = loop;
  if (Mixer* mixer = mixer_.get()) mixer->setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
  settings_.volume = volume;
  if (Mixer* mixer = mixer_.get()) mixer->setVolume(voice_, volume);
}

void AudioSource::setPitch(float pitch) {
  settings_.pitch = pitch;
  if (Mixer* mixer = mixer_.get()) mixer->setPitch(voice_, pitch);
}

void AudioSource::play() {
  // The old voice must end before voice_ is overwritten, or it would play on with nothing here
  // able to stop it.
  stop();
  if (!isActiveAndEnabled()) {
    engine::Log::warning("audio: the AudioSource on '" + object().path() + "' cannot play while it is disabled");
    return;
  }
  Mixer* mixer = &engine().service<Mixer>();
  mixer_.reset(mixer);
  voice_ = mixer->play(clip_, settings_);
}

void AudioSource::stop() {
  if (Mixer* mixer = mixer_.get()) mixer->stop(voice_);
  mixer_.reset();
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  const Mixer* mixer = mixer_.get();
  return mixer && mixer->isPlaying(voice_);
}

void AudioSource::onEnable() {
  if (playOnEnable_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace audio
