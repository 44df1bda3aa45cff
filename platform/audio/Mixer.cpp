/*
 * Adds the playing voices into one stereo buffer, resampling clips by linear interpolation. Calls
 * such as play, stop and setVolume edit the voice list under mutex_, and the change is heard from
 * the next mixInto, which the opened device calls. mixInto cuts its buffer into segments around
 * the pause fade, mixVoices adds the voices to a segment and drops the finished ones, and the sum
 * is clamped last. findPlaying, mixVoices and rampPauseGain take no lock themselves and rely on
 * the caller holding it.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace audio {
namespace {

// NaN fails every comparison, so it lands on the low end.
float clampOrLow(float value, float low, float high) { return value >= low ? std::min(value, high) : low; }

// Applies the same limits as setVolume and setPitch, so mixVoice can rely on them: a pitch of 20
// becomes 16, a negative one 0.
VoiceSettings sanitised(VoiceSettings settings) {
  settings.volume = clampOrLow(settings.volume, 0.f, 1.f);
  settings.pitch = clampOrLow(settings.pitch, 0.f, Mixer::kMaxPitch);
  return settings;
}

}  // namespace

Mixer::Mixer() = default;

Mixer::~Mixer() {
  // Handles see the mixer gone before its parts are torn down.
  endLifetime();
  closeDevice();
}

bool Mixer::openDevice(const std::string& driver) {
  // The old device goes first, so two never pull the mix at once; if the new one fails to open,
  // the mixer has none.
  closeDevice();
  device_ = AudioDevice::open(driver, kSampleRate, [this](float* out, size_t frames) { mixInto(out, frames); });
  // suspend() reaches only a device that is already open, so one opened during suspension has to
  // be paused here.
  if (device_ && suspended()) device_->setPaused(true);
  return device_ != nullptr;
}

void Mixer::closeDevice() { device_.reset(); }

VoiceId Mixer::play(ClipHandle clip, const VoiceSettings& settings) {
  // An empty clip must not become a voice: mixVoice wraps by its length and reads samples by
  // index.
  if (!clip || clip->frames() == 0 || clip->sampleRate() == 0) return 0;
  std::lock_guard lock(mutex_);
  if (voices_.size() >= kMaxVoices) {
    engine::Log::warning("audio: " + std::to_string(kMaxVoices) + " voices already play; '" + clip->name() +
                         "' was not started");
    return 0;
  }
  const VoiceId id = nextId_++;
  voices_.push_back(Voice{id, std::move(clip), 0.0, sanitised(settings)});
  return id;
}

void Mixer::stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  Voice* playing = findPlaying(voice);
  if (!playing) return;
  if (silentLocked()) {
    // A fade-out now would be heard as a blip when the sound comes back.
    voices_.erase(voices_.begin() + (playing - voices_.data()));
    return;
  }
  playing->stopping = true;
  playing->fadeLeft = kFadeFrames;
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool Mixer::isPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return findPlaying(voice) != nullptr;
}

void Mixer::setVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* playing = findPlaying(voice)) playing->settings.volume = clampOrLow(volume, 0.f, 1.f);
}

void Mixer::setPitch(VoiceId voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* playing = findPlaying(voice)) playing->settings.pitch = clampOrLow(pitch, 0.f, kMaxPitch);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* playing = findPlaying(voice)) playing->settings.loop = loop;
}

size_t Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  // Sets only the target; pauseLevel_ follows in mixInto, so a change in mid-fade turns back from
  // the level reached, without a jump.
  paused_ = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Mixer::suspend() {
  {
    std::lock_guard lock(mutex_);
    suspended_ = true;
  }
  // Called with the lock released: mixInto takes it on the device's thread, and a device call that
  // waited for that thread would deadlock.
  if (device_) device_->setPaused(true);
}

void Mixer::resume() {
  {
    std::lock_guard lock(mutex_);
    suspended_ = false;
  }
  if (device_) device_->setPaused(false);
}

bool Mixer::suspended() const {
  std::lock_guard lock(mutex_);
  return suspended_;
}

Mixer::Voice* Mixer::findPlaying(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).findPlaying(voice));
}

const Mixer::Voice* Mixer::findPlaying(VoiceId voice) const {
  // Stopping voices are passed over, so a second stop cannot restart a fade and the setters no
  // longer affect it.
  for (const Voice& v : voices_)
    if (v.id == voice && !v.stopping) return &v;
  return nullptr;
}

void Mixer::mixInto(float* out, size_t frames) {
  std::fill(out, out + frames * kChannels, 0.f);
  std::lock_guard lock(mutex_);
  size_t done = 0;
  while (done < frames && !silentLocked()) {
    float* segment = out + done * kChannels;
    // The pause fade gets a segment of its own, so that voices stop advancing
    // on the very frame the fade reaches silence.
    const size_t rampLeft = paused_ ? pauseLevel_ : kFadeFrames - pauseLevel_;
    // Just paused, with 1024 frames wanted, the first segment is 240 frames; the level is then 0,
    // the loop ends and the other 784 stay zero. Unpausing gives 240 faded frames, then 784 at
    // full gain.
    const size_t length = rampLeft > 0 ? std::min(frames - done, rampLeft) : frames - done;
    mixVoices(segment, length);
    if (rampLeft > 0) rampPauseGain(segment, length);
    done += length;
  }
  for (size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::mixVoices(float* out, size_t frames) {
  // The predicate does the mixing as well as the test, adding each voice to the buffer once per
  // segment.
  std::erase_if(voices_, [&](Voice& voice) { return !mixVoice(voice, out, frames); });
}

void Mixer::rampPauseGain(float* out, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    // Moves before it is used, so a fade ends on exactly 0 or 1. The unsigned level cannot pass
    // either end because mixInto caps the segment at the frames left.
    pauseLevel_ = paused_ ? pauseLevel_ - 1 : pauseLevel_ + 1;
    const float gain = static_cast<float>(pauseLevel_) / kFadeFrames;
    for (int c = 0; c < kChannels; ++c) out[f * kChannels + c] *= gain;
  }
}

bool Mixer::mixVoice(Voice& voice, float* out, size_t frames) {
  const std::vector<float>& samples = voice.clip->samples();
  const size_t length = samples.size();
  const VoiceSettings& settings = voice.settings;
  // Clip frames per output frame: pitch 1.5 on a 24000 Hz clip gives 0.75.
  const double step = settings.pitch * voice.clip->sampleRate() / kSampleRate;
  for (size_t f = 0; f < frames; ++f) {
    if (voice.position >= length) {
      if (!settings.loop) return false;
      // Keeps the overshoot, so 1000.5 in a 1000-frame loop goes on at 0.5 and the pitch stays
      // even.
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
    float gain = settings.volume;
    if (voice.stopping) {
      if (voice.fadeLeft == 0) return false;
      --voice.fadeLeft;
      gain *= static_cast<float>(voice.fadeLeft) / kFadeFrames;
    }
    // Linear interpolation between neighbours; a loop's last sample leads back into its first.
    const size_t index = static_cast<size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - index);
    const float next = index + 1 < length ? samples[index + 1] : settings.loop ? samples[0] : 0.f;
    const float value = (samples[index] + (next - samples[index]) * fraction) * gain;
    for (int c = 0; c < kChannels; ++c) out[f * kChannels + c] += value;
    voice.position += step;
  }
  // Checked again after the last frame, so a finished voice leaves in this segment and isPlaying
  // turns false without waiting for the next.
  const bool ranOut = !settings.loop && voice.position >= length;
  const bool fadedOut = voice.stopping && voice.fadeLeft == 0;
  return !ranOut && !fadedOut;
}

}  // namespace audio
