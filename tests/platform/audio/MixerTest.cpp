/*
 * Pins down the mixer's arithmetic sample by sample: summing, looping, interpolation, pitch,
 * fades, pausing and the limits on what it accepts. Most tests start voices from tiny clips made
 * in memory and pull frames themselves through mixLeft(), so the results do not depend on timing.
 * The device tests at the end cover opening an SDL audio driver, where SDL's own thread does the
 * pulling, and carrying on when none can be opened. A voice is known by the id play() returns,
 * with 0 meaning that none was started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/engine/Log.h"

namespace {

using audio::AudioClip;
using audio::ClipHandle;
using audio::Mixer;
using audio::VoiceSettings;

constexpr size_t kFade = Mixer::kFadeFrames;

ClipHandle clipOf(std::vector<float> samples, int sampleRate = Mixer::kSampleRate) {
  return std::make_shared<const AudioClip>("test clip", std::move(samples), sampleRate);
}

// Sample i is i / 10000: any frame of the output names the clip position it came from.
ClipHandle rampClip(size_t frames) {
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 10000.f;
  return clipOf(std::move(samples));
}

// The left channel of the next `frames` frames; checks the right one matches.
std::vector<float> mixLeft(Mixer& mixer, size_t frames) {
  // The buffer starts at 99 so that a frame the mixer fails to write shows up as a wrong value
  // instead of passing for silence.
  std::vector<float> stereo(frames * Mixer::kChannels, 99.f);
  mixer.mixInto(stereo.data(), frames);
  std::vector<float> left(frames);
  for (size_t f = 0; f < frames; ++f) {
    left[f] = stereo[f * 2];
    EXPECT_EQ(stereo[f * 2 + 1], left[f]) << "frame " << f;
  }
  return left;
}

void expectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "frame " << i;
}

bool silent(const std::vector<float>& samples) {
  for (float s : samples)
    if (s != 0.f) return false;
  return true;
}

TEST(MixerTest, TwoVoicesAddUpAndEndWithTheirClips) {
  Mixer mixer;
  const auto a = mixer.play(clipOf({0.1f, 0.2f, 0.3f, 0.4f}), {});
  const auto b = mixer.play(clipOf({0.05f, -0.1f}), {});
  // The shorter clip adds to the first two frames, 0.1 + 0.05 and 0.2 - 0.1. The longer one then
  // plays on alone, and the frames after both have ended must be written as zeros.
  expectSamples(mixLeft(mixer, 6), {0.15f, 0.1f, 0.3f, 0.4f, 0.f, 0.f});
  EXPECT_FALSE(mixer.isPlaying(a));
  EXPECT_FALSE(mixer.isPlaying(b));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, VoicePlaysUntilItsLastSampleHasBeenMixed) {
  Mixer mixer;
  const auto voice = mixer.play(clipOf({0.1f, 0.2f, 0.3f}), {});
  mixLeft(mixer, 2);
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixLeft(mixer, 1);
  EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(MixerTest, LoopWrapsToItsStartAndInterpolatesAcrossTheJoin) {
  Mixer mixer;
  const auto voice = mixer.play(clipOf({0.1f, 0.2f, 0.4f}), {.loop = true});
  expectSamples(mixLeft(mixer, 7), {0.1f, 0.2f, 0.4f, 0.1f, 0.2f, 0.4f, 0.1f});
  EXPECT_TRUE(mixer.isPlaying(voice));

  // At half speed every second frame falls midway between two samples and takes their mean: 0.15
  // between 0.1 and 0.2, and at the join 0.25 between 0.4 and 0.1.
  Mixer halfSpeed;
  halfSpeed.play(clipOf({0.1f, 0.2f, 0.4f}), {.pitch = 0.5f, .loop = true});
  // Between the last sample and the first, the loop leads back into its start.
  expectSamples(mixLeft(halfSpeed, 7), {0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.25f, 0.1f});
}

TEST(MixerTest, VolumePitchAndClipRateShapeTheOutput) {
  struct Case {
    const char* name;
    VoiceSettings settings;
    int clipRate;
    std::vector<float> expected;
  };
  // The position moves by pitch times clip rate over mixer rate per frame. Pitch 2 on a half-rate
  // clip therefore gives a step of 1 and the samples come out unchanged, while pitch 2 at full
  // rate uses up the eight samples in four frames and leaves the last two silent.
  const std::vector<Case> cases = {
      {"half volume", {.volume = 0.5f}, Mixer::kSampleRate, {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f}},
      {"pitch 2 plays twice as fast", {.pitch = 2.f}, Mixer::kSampleRate, {0.1f, 0.3f, 0.5f, 0.7f, 0.f, 0.f}},
      {"pitch 0.5 plays half as fast",
       {.pitch = 0.5f},
       Mixer::kSampleRate,
       {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f}},
      {"a 24 kHz clip keeps its speed", {}, Mixer::kSampleRate / 2, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f}},
      {"pitch and rate multiply", {.pitch = 2.f}, Mixer::kSampleRate / 2, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
      {"volume above 1 is clamped", {.volume = 3.f}, Mixer::kSampleRate, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
      {"NaN volume is silence",
       {.volume = std::numeric_limits<float>::quiet_NaN()},
       Mixer::kSampleRate,
       {0.f, 0.f, 0.f, 0.f, 0.f, 0.f}},
      {"negative pitch holds still", {.pitch = -1.f}, Mixer::kSampleRate, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    mixer.play(clipOf({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}, c.clipRate), c.settings);
    expectSamples(mixLeft(mixer, 6), c.expected);
  }
}

TEST(MixerTest, SettingsChangeAPlayingVoice) {
  Mixer mixer;
  const auto voice = mixer.play(rampClip(100), {});
  mixLeft(mixer, 10);
  mixer.setVolume(voice, 0.5f);
  mixer.setPitch(voice, 2.f);
  // Ten frames have been played, so these read samples 10, 12 and 14, each halved: 0.0010 becomes
  // 0.0005. The new pitch changes the step from here on without moving the current position.
  expectSamples(mixLeft(mixer, 3), {0.0005f, 0.0006f, 0.0007f});
  mixer.setLoop(voice, true);
  // At pitch 2 this covers 1000 samples, ten times the clip, so the voice would have ended without
  // the loop.
  mixLeft(mixer, 500);
  EXPECT_TRUE(mixer.isPlaying(voice));
}

TEST(MixerTest, StoppedVoiceFadesOutThenGoesSilent) {
  Mixer mixer;
  // Looping a single sample gives a constant level, so any change in the output comes from the
  // fade.
  const auto voice = mixer.play(clipOf({0.5f}), {.loop = true});
  mixLeft(mixer, 4);
  mixer.stop(voice);
  // The voice stops counting as playing at once, although it stays in the mix until its fade is
  // over.
  EXPECT_FALSE(mixer.isPlaying(voice));

  const std::vector<float> fade = mixLeft(mixer, kFade);
  EXPECT_LT(fade.front(), 0.5f);
  EXPECT_GT(fade.front(), 0.45f);
  for (size_t i = 1; i < fade.size(); ++i) EXPECT_LT(fade[i], fade[i - 1]) << "frame " << i;
  EXPECT_EQ(fade.back(), 0.f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_TRUE(silent(mixLeft(mixer, 64)));
  mixer.stop(voice);  // stopping again, or a stale id, changes nothing
}

TEST(MixerTest, GlobalPauseFadesToSilenceAndResumesWhereItWas) {
  Mixer mixer;
  const auto voice = mixer.play(rampClip(5000), {});
  mixLeft(mixer, 10);

  mixer.setPaused(true);
  const std::vector<float> fade = mixLeft(mixer, kFade);
  // The ramp stands at sample 10, worth 0.0010, and the first frame of the fade is already one
  // step of kFade below full gain.
  EXPECT_NEAR(fade.front(), 0.0010f * (kFade - 1) / kFade, 1e-6f);
  EXPECT_EQ(fade.back(), 0.f);
  EXPECT_TRUE(silent(mixLeft(mixer, 1000)));
  EXPECT_TRUE(mixer.isPlaying(voice));

  // Played while paused: held until the pause lifts.
  mixer.play(clipOf({0.25f}), {.loop = true});
  EXPECT_TRUE(silent(mixLeft(mixer, 100)));

  mixer.setPaused(false);
  const std::vector<float> back = mixLeft(mixer, kFade + 1);
  // The first frame back has a gain of 1 / kFade on both voices. The ramp moved on during the fade
  // out but not during the silent frames, so it is at sample 10 + kFade, and the voice started in
  // the pause adds its 0.25.
  EXPECT_NEAR(back.front(), (0.25f + (10.f + kFade) / 10000.f) / kFade, 1e-6f);
  // The ramp carries on from the frame the fade reached silence: no frame was skipped.
  EXPECT_NEAR(back.back(), 0.25f + (10.f + 2 * kFade) / 10000.f, 1e-6f);
}

TEST(MixerTest, VoiceStoppedDuringThePauseStaysSilentAfterIt) {
  Mixer mixer;
  const auto voice = mixer.play(clipOf({0.5f}), {.loop = true});
  mixer.setPaused(true);
  mixLeft(mixer, kFade);
  mixer.stop(voice);
  // Nothing is mixed between the stop and this check: a voice already silenced by the pause needs
  // no fade and is dropped right away.
  EXPECT_EQ(mixer.voiceCount(), 0u);
  mixer.setPaused(false);
  EXPECT_TRUE(silent(mixLeft(mixer, kFade * 2)));
}

TEST(MixerTest, SuspendHoldsEveryVoiceUntilResume) {
  Mixer mixer;
  mixer.play(rampClip(5000), {});
  mixLeft(mixer, 10);
  mixer.suspend();
  EXPECT_TRUE(mixer.suspended());
  EXPECT_TRUE(silent(mixLeft(mixer, 480)));
  mixer.resume();
  // Unlike the pause, suspending has no fade either way: the voice returns at full gain on sample
  // 10, where it was held.
  expectSamples(mixLeft(mixer, 2), {0.0010f, 0.0011f});
}

TEST(MixerTest, OutputStaysWithinFullScale) {
  Mixer mixer;
  mixer.play(clipOf({0.8f, -0.8f}), {});
  mixer.play(clipOf({0.8f, -0.8f}), {});
  // The sums are 1.6 and -1.6, held to the ends of the range.
  expectSamples(mixLeft(mixer, 2), {1.f, -1.f});
}

TEST(MixerTest, RefusesWhatCannotPlay) {
  Mixer mixer;
  EXPECT_EQ(mixer.play(nullptr, {}), 0u);
  EXPECT_EQ(mixer.play(clipOf({}), {}), 0u);
  EXPECT_EQ(mixer.play(clipOf({0.1f}, 0), {}), 0u);
  EXPECT_EQ(mixer.voiceCount(), 0u);

  // Samples that are not numbers are silence, not a poisoned mix.
  mixer.play(clipOf({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.3f}), {});
  mixer.play(clipOf({0.1f, 0.1f, 0.1f}), {.pitch = std::numeric_limits<float>::infinity()});
  const std::vector<float> out = mixLeft(mixer, 3);
  for (float s : out) EXPECT_TRUE(std::isfinite(s));
  // The infinite pitch still lets its voice give its first sample, 0.1, next to the NaN that
  // counts as 0. By the third frame that voice adds nothing, which leaves the other clip's 0.3.
  EXPECT_NEAR(out[0], 0.1f, 1e-6f);
  EXPECT_NEAR(out[2], 0.3f, 1e-6f);
}

TEST(MixerTest, TooManyVoicesAreRefusedWithALogLine) {
  Mixer mixer;
  const ClipHandle clip = clipOf({0.f}, Mixer::kSampleRate);
  for (size_t i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_NE(mixer.play(clip, {.loop = true}), 0u);
  engine::LogCapture log;
  EXPECT_EQ(mixer.play(clip, {}), 0u);
  EXPECT_TRUE(log.contains("was not started"));
  mixer.stopAll();
  // stopAll() drops the voices with no fade to mix through, so their places are free for the next
  // play().
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_NE(mixer.play(clip, {}), 0u);
}

TEST(MixerDeviceTest, DummyDriverPullsTheMix) {
  Mixer mixer;
  ASSERT_TRUE(mixer.openDevice("dummy"));
  EXPECT_TRUE(mixer.hasDevice());
  const auto voice = mixer.play(clipOf(std::vector<float>(480, 0.1f)), {});
  // SDL's audio thread runs on the wall clock: give it far more than the 10 ms it needs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The voice ends on SDL's thread, so the test has to poll for it. The deadline keeps a device
  // that never pulls from hanging the run.
  while (mixer.isPlaying(voice) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(mixer.isPlaying(voice));
  mixer.closeDevice();
  EXPECT_FALSE(mixer.hasDevice());
}

TEST(MixerDeviceTest, NoDeviceMeansASilentGameAndOneClearLogLine) {
  engine::LogCapture log;
  Mixer mixer;
  EXPECT_FALSE(mixer.openDevice("no-such-driver"));
  EXPECT_FALSE(mixer.hasDevice());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("without sound"), std::string::npos) << log.lines()[0];

  // Without a device voices still start and advance whenever someone pulls the mix.
  mixer.play(clipOf({0.2f}), {});
  expectSamples(mixLeft(mixer, 1), {0.2f});
}

}  // namespace
