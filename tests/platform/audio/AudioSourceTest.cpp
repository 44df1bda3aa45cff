/*
 * Checks how audio sources on scene objects drive voices in the mixer, by listening to the mixed
 * samples instead of trusting the sources' own state. The fixture offers the mixer to the engine
 * as a service, builds sources in scene 0 and pulls frames from the mixer by hand, so no audio
 * device is involved. Two clocks run independently: frame() moves the engine on, while mix() moves
 * playback on. Changes that take effect with an engine frame therefore need frame() before the mix
 * can show them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/GlobalPauseFeed.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using audio::AudioClip;
using audio::AudioSource;
using audio::ClipHandle;
using audio::Mixer;

// Every sample has the same value, so any frame of the mix shows the sum of the levels being
// heard, wherever each voice is in its clip.
ClipHandle constantClip(float value, size_t frames = 4800) {
  return std::make_shared<const AudioClip>("constant", std::vector<float>(frames, value), Mixer::kSampleRate);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The sources are not handed a mixer by these tests, so it has to be among the services before
    // a scene with sources is loaded.
    engine_.services().provide(mixer_);
    engine_.registerScene(0, "sounds", [](engine::Scene&) {});
    engine_.registerScene(1, "other", [](engine::Scene&) {});
    engine_.loadSceneNow(0);
  }

  void frame() {
    clock_.advance(1.0 / 60.0);
    engine_.frame();
  }

  AudioSource& sourceOn(const char* name, AudioSource::Settings settings) {
    return engine_.scene().createObject(name).addComponent<AudioSource>(std::move(settings));
  }

  // The left channel (the mix is mono in both) of the next `frames` frames.
  std::vector<float> mix(size_t frames) {
    std::vector<float> stereo(frames * Mixer::kChannels);
    mixer_.mixInto(stereo.data(), frames);
    std::vector<float> left(frames);
    for (size_t f = 0; f < frames; ++f) left[f] = stereo[f * Mixer::kChannels];
    return left;
  }
  // What is heard once any fade has run its course.
  float settledLevel() {
    // This moves playback on by kFadeFrames + 1 frames: the first batch is thrown away and the
    // frame after it is the level returned. A clip that does not loop must be longer than that, or
    // its end would pass for silence.
    mix(Mixer::kFadeFrames);
    return mix(1)[0];
  }

  engine::ManualClock clock_;
  Mixer mixer_;  // outlives the engine, whose scene's sources stop their voices on the way out
  engine::Engine engine_{clock_};
  // Declared last, so it is built after the engine and mixer it refers to and destroyed before
  // them.
  audio::GlobalPauseFeed pauseFeed_{engine_, mixer_};
};

TEST_F(AudioSourceTest, TwoSourcesAddUpInTheMix) {
  AudioSource& music = sourceOn("Music", {.clip = constantClip(0.25f), .voice = {.loop = true}});
  AudioSource& engineSound = sourceOn("Engine", {.clip = constantClip(0.5f), .voice = {.volume = 0.5f}});
  music.play();
  engineSound.play();
  EXPECT_TRUE(music.isPlaying());
  // The engine clip's 0.5 at volume 0.5 adds 0.25 to the music's 0.25.
  EXPECT_FLOAT_EQ(mix(1)[0], 0.25f + 0.25f);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWithTheObjectAndStopsWhenItIsSwitchedOff) {
  AudioSource& music =
      sourceOn("Music", {.clip = constantClip(0.25f), .voice = {.loop = true}, .playOnEnable = true});
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(mix(1)[0], 0.25f);

  music.object().setActive(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(settledLevel(), 0.f);

  music.object().setActive(true);
  EXPECT_TRUE(music.isPlaying());
  // The old voice finished its fade inside settledLevel(), so the new one is heard alone and at
  // full level from its first frame.
  EXPECT_FLOAT_EQ(mix(1)[0], 0.25f);
}

TEST_F(AudioSourceTest, SceneBuiltWithAPlayOnEnableSourcePlaysOnceBuilt) {
  engine_.registerScene(2, "menu", [this](engine::Scene& scene) {
    scene.createObject("MusicObj")
        .addComponent<AudioSource>(
            AudioSource::Settings{.clip = constantClip(0.25f), .voice = {.loop = true}, .playOnEnable = true});
  });
  engine_.loadSceneNow(2);
  EXPECT_TRUE(engine_.find("MusicObj")->getComponent<AudioSource>()->isPlaying());
  // A count of one shows that building the scene and enabling the object did not each start a
  // voice.
  EXPECT_EQ(mixer_.voiceCount(), 1u);
}

TEST_F(AudioSourceTest, EveryWayOfEndingASourceSilencesIt) {
  struct Case {
    const char* name;
    // False when `end` destroys the source: the reference is dangling from then on and must not be
    // used.
    bool sourceLives;
    std::function<void(AudioSource&)> end;
  };
  const std::vector<Case> cases = {
      {"stop", true, [](AudioSource& s) { s.stop(); }},
      {"disable the component", true, [](AudioSource& s) { s.setEnabled(false); }},
      {"switch its object's parent off", true, [](AudioSource& s) { s.object().parent()->setActive(false); }},
      {"give it another clip", true, [](AudioSource& s) { s.setClip(constantClip(0.5f)); }},
      {"destroy the component", false,
       [this](AudioSource& s) {
         // Destruction is put off until the end of a frame, so a frame has to run before silence
         // can be expected. Loading a scene with loadScene() waits in the same way.
         engine_.destroy(s);
         frame();
       }},
      {"destroy the object's parent", false,
       [this](AudioSource& s) {
         engine_.destroy(*s.object().parent());
         frame();
       }},
      {"load another scene", false,
       [this](AudioSource&) {
         engine_.loadScene(1);
         frame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading scene 0 afresh removes the Car left by the case before, so each case starts without
    // other sources.
    engine_.loadSceneNow(0);
    engine::SceneObject& car = engine_.scene().createObject("Car");
    // The source sits on a child of Car, so the cases that act on the parent test that the effect
    // reaches down the hierarchy.
    AudioSource& source = engine_.scene()
                              .createObject("Nitro", &car)
                              .addComponent<AudioSource>(
                                  AudioSource::Settings{.clip = constantClip(0.25f), .voice = {.loop = true}});
    source.play();
    ASSERT_FLOAT_EQ(mix(1)[0], 0.25f);

    c.end(source);
    if (c.sourceLives) {
      EXPECT_FALSE(source.isPlaying());
    }
    EXPECT_EQ(settledLevel(), 0.f);
    EXPECT_EQ(mixer_.voiceCount(), 0u);
  }
}

TEST_F(AudioSourceTest, GlobalAudioPauseSilencesEverySourceUntilLifted) {
  AudioSource& music =
      sourceOn("Music", {.clip = constantClip(0.25f), .voice = {.loop = true}, .playOnEnable = true});
  AudioSource& nitro =
      sourceOn("Nitro", {.clip = constantClip(0.125f), .voice = {.loop = true}, .playOnEnable = true});

  engine_.setAudioPaused(true);
  EXPECT_FLOAT_EQ(mix(1)[0], 0.375f) << "the pause reaches the mixer with the frame";
  frame();
  EXPECT_EQ(settledLevel(), 0.f);
  // A paused voice is held, not ended, so its source still counts as playing.
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(nitro.isPlaying());
  frame();
  EXPECT_EQ(settledLevel(), 0.f) << "the pause holds from frame to frame";

  engine_.setAudioPaused(false);
  frame();
  EXPECT_FLOAT_EQ(settledLevel(), 0.375f);
}

TEST_F(AudioSourceTest, VolumeAndPitchReachAPlayingVoice) {
  std::vector<float> ramp(1000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.f;
  AudioSource& source =
      sourceOn("Engine", {.clip = std::make_shared<const AudioClip>("ramp", ramp, Mixer::kSampleRate)});
  source.play();
  // After 100 frames the voice stands at sample 100, worth 0.100. Pitch 2 then moves it two
  // samples per frame, so the next frame reads 0.102, and the volume halves both.
  mix(100);
  source.setVolume(0.5f);
  source.setPitch(2.f);
  const std::vector<float> out = mix(2);
  EXPECT_FLOAT_EQ(out[0], 0.5f * 0.100f);
  EXPECT_FLOAT_EQ(out[1], 0.5f * 0.102f);
  EXPECT_FLOAT_EQ(source.pitch(), 2.f);

  source.play();  // again: from the start, keeping the new settings
  EXPECT_EQ(mixer_.voiceCount(), 2u) << "the old voice fades while the new one starts";
  // At pitch 2 the 1000 samples last 500 frames, longer than the fade, so the voice left is the
  // new one.
  mix(Mixer::kFadeFrames);
  EXPECT_EQ(mixer_.voiceCount(), 1u);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayAndSaysSo) {
  AudioSource& source = sourceOn("Click", {.clip = constantClip(0.25f)});
  source.setEnabled(false);
  engine::LogCapture log;
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.contains("'Click' cannot play while it is disabled"));
  EXPECT_EQ(mixer_.voiceCount(), 0u);
}

}  // namespace
