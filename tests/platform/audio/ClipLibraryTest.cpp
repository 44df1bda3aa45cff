#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"

namespace {

using audio::AudioClip;
using audio::ClipLibrary;

// Synthesis takes a noticeable moment in a debug build: make the clips once.
const ClipLibrary& library() {
  static const ClipLibrary clips;
  return clips;
}

struct Expectation {
  const char* name;
  std::function<const audio::ClipHandle&(const ClipLibrary&)> clip;
  bool loops;
  double minSeconds, maxSeconds;
};

const std::vector<Expectation> kClips = {
    {"menu music", &ClipLibrary::menuMusic, true, 4.0, 20.0},
    {"race music", &ClipLibrary::raceMusic, true, 4.0, 20.0},
    {"engine", &ClipLibrary::engineLoop, true, 0.05, 2.0},
    {"nitro", &ClipLibrary::nitro, true, 0.3, 3.0},
    {"coin tick", &ClipLibrary::coinTick, false, 0.02, 0.25},
    {"countdown beep", &ClipLibrary::countdownBeep, false, 0.08, 0.4},
    {"go beep", &ClipLibrary::goBeep, false, 0.3, 1.5},
    {"button click", &ClipLibrary::buttonClick, false, 0.01, 0.1},
};

double rms(const AudioClip& clip) {
  double sum = 0.0;
  for (float s : clip.samples()) sum += s * s;
  return std::sqrt(sum / clip.frames());
}

// The largest step between neighbouring samples within `reach` of the join,
// on both sides of it, the join itself left out.
float largestStepNearTheJoin(const std::vector<float>& s, size_t reach) {
  float largest = 0.f;
  for (size_t i = 1; i < reach; ++i) {
    largest = std::max(largest, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
    largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  }
  return largest;
}

TEST(ClipLibraryTest, EveryClipIsAudibleOfSensibleLengthAndBelowClipping) {
  for (const Expectation& e : kClips) {
    SCOPED_TRACE(e.name);
    const AudioClip& clip = *e.clip(library());
    EXPECT_EQ(clip.name(), e.name);
    EXPECT_EQ(clip.sampleRate(), audio::Mixer::kSampleRate);
    EXPECT_GE(clip.seconds(), e.minSeconds);
    EXPECT_LE(clip.seconds(), e.maxSeconds);
    EXPECT_GT(clip.peak(), 0.2f);
    EXPECT_LT(clip.peak(), 0.9f);
    EXPECT_GT(rms(clip), 0.02);
  }
  EXPECT_EQ(library().all().size(), kClips.size());
}

TEST(ClipLibraryTest, EachClipIsMadeOnceAndASilentLibraryMakesEmptyOnes) {
  const ClipLibrary silent(ClipLibrary::Sound::Silent);
  for (const Expectation& e : kClips) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.clip(library()), e.clip(library())) << "made again";
    const AudioClip& quiet = *e.clip(silent);
    EXPECT_EQ(quiet.name(), e.name);
    EXPECT_EQ(quiet.frames(), 0u);
  }
  // The mixer starts no voice for an empty clip, so nothing plays.
  audio::Mixer mixer;
  EXPECT_EQ(mixer.play(silent.raceMusic(), {.loop = true}), 0u);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(ClipLibraryTest, LoopsJoinWithoutAJump) {
  for (const Expectation& e : kClips) {
    if (!e.loops) continue;
    SCOPED_TRACE(e.name);
    const std::vector<float>& s = e.clip(library())->samples();
    // A join is a seam when it jumps further than the sound itself moves around it.
    EXPECT_LE(std::fabs(s.back() - s.front()), largestStepNearTheJoin(s, 32));
  }
}

TEST(ClipLibraryTest, OneShotsStartAndEndInSilence) {
  for (const Expectation& e : kClips) {
    if (e.loops) continue;
    SCOPED_TRACE(e.name);
    const std::vector<float>& s = e.clip(library())->samples();
    EXPECT_LT(std::fabs(s.front()), 0.01f) << "a click at the start";
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "a click at the end";
  }
}

TEST(ClipLibraryTest, RaceMusicHasAFasterBeatThanTheMenu) {
  // Both loops are four bars, so the faster tempo makes the shorter loop.
  EXPECT_LT(library().raceMusic()->seconds(), library().menuMusic()->seconds());
}

}  // namespace
