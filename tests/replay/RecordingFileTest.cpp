/*
 * Checks race recordings from bytes to playback pace. One sample race is encoded and decoded,
 * damaged in several ways, and matched against a game version and level file. The same sample,
 * with its outcome and time changed, goes through the control that keeps the last race and the
 * best run on disk. The remaining tests need no file: they feed the control made-up progress and
 * frame lengths to check its pace, and read poses between the samples of a track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "replay/Compatibility.h"
#include "replay/LevelFingerprint.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayControl.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using replay::CarControls;
using replay::Recording;
using replay::RecordingFile;

// A race with one of everything a file keeps: frames of steady and uneven
// length, runs, actions, the player's controls and the autopilot's frames.
Recording sampleRace() {
  Recording race;
  race.gameVersion = replay::kGameVersion;
  race.start.level = 4;
  race.start.vehicle = 2;
  race.start.levelHash = 0x1234567890abcdefull;
  // The third word has all 64 bits set, so a format that narrowed the random state would be
  // caught.
  race.start.random = {1, 2, 0xffffffffffffffffull, 4};
  race.start.stepRemainder = 0.0123;
  race.start.timeScale = 0.001f;
  race.start.maxStepsPerFrame = 8;
  race.start.classWide = {{"GPC.isBoost", 0}, {"LivesCalculations.NosCollected", -3}};
  race.start.preferences = {{"TotalXP", 1500}, {"Music", 1}};
  race.cars = {"Car2(Clone)", "Enemy1(Clone)", "Enemy4(Clone)"};
  // Throttle and autopilot together: the opening controls must keep the player's input even while
  // the autopilot drives.
  race.firstControls = {.throttle = 0.5f, .autopilot = true};
  double length = 1.0 / 60.0;
  for (int i = 0; i < 600; ++i) {
    replay::RecordedFrame frame;
    // The length grows by a nanosecond at i = 0, 7, 14 and so on, giving runs of seven equal
    // frames that differ from the next run only far down in the double. Frame 3 is a single long
    // hitch of 0.25 s.
    length += i % 7 == 0 ? 1e-9 : 0.0;
    frame.length = i == 3 ? 0.25 : length;
    frame.controls.autopilot = i >= 400;
    // Integer division makes steering a staircase: it holds -0.3 for frames 0 to 49, then -0.2,
    // and reaches 0.4 at frame 350. Frames from 400 on keep just the autopilot flag, with the
    // other controls at their defaults.
    if (i < 400) frame.controls = {.throttle = i > 100 ? 1.f : 0.f, .steering = (i / 50) * 0.1f - 0.3f,
                                   .handbrake = i % 90 == 0, .pitchUp = i > 350};
    // Two actions in one frame, so their order is put to the test as well.
    if (i == 120) frame.actions = {RaceAction::Boost, RaceAction::Pause};
    if (i == 121) frame.actions = {RaceAction::Resume};
    race.frames.push_back(frame);
  }
  race.end = {0xfeedfacecafebeefull, 58, 1200, 24.5f, replay::RaceOutcome::Won};
  for (int i = 0; i < 240; ++i)
    race.poses.add({glm::vec3(3000.f + i * 0.731f, 40.f - i * 0.01f, i * 1.37f),
                    glm::angleAxis(i * 0.01f, glm::normalize(glm::vec3(0.1f, 1.f, 0.f)))});
  return race;
}

// Settings, frames and the compared end values must come back exactly, while poses may lose a
// little precision. The size limit works out at 10 * 500 / 2 = 2500 bytes for 600 frames and 240
// poses.
TEST(RecordingFile, ARaceComesBackAsItWasAndTakesLittleRoom) {
  const Recording race = sampleRace();
  const std::string bytes = RecordingFile::encode(race);
  std::string error;
  const std::optional<Recording> back = RecordingFile::decode(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->gameVersion, race.gameVersion);
  EXPECT_EQ(back->start.random, race.start.random);
  EXPECT_EQ(std::bit_cast<uint64_t>(back->start.stepRemainder), std::bit_cast<uint64_t>(race.start.stepRemainder));
  EXPECT_EQ(back->start.classWide, race.start.classWide);
  EXPECT_EQ(back->start.preferences, race.start.preferences);
  EXPECT_EQ(back->cars, race.cars);
  EXPECT_EQ(back->firstControls, race.firstControls) << "kept whole, though the autopilot drives";
  EXPECT_EQ(back->frames, race.frames) << "lengths to the bit, actions in order";
  EXPECT_EQ(back->end.bodyHash, race.end.bodyHash);
  EXPECT_EQ(back->end.outcome, race.end.outcome);
  ASSERT_EQ(back->poses.poses().size(), race.poses.poses().size());
  for (size_t i = 0; i < race.poses.poses().size(); ++i) {
    EXPECT_LE(glm::distance(back->poses.poses()[i].position, race.poses.poses()[i].position), 0.006f) << i;
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot of
    // 0.99999 allows about half a degree of turn.
    EXPECT_GT(std::abs(glm::dot(back->poses.poses()[i].rotation, race.poses.poses()[i].rotation)), 0.99999f) << i;
  }
  // Ten seconds of uneven frames, poses and all, in half the half-kilobyte a second a race may take.
  EXPECT_LT(bytes.size(), 10u * 500u / 2u);
}

// Each case spoils a good file in one way, and decoding must both fail and name that reason. Cuts
// fall inside the opening signature, at byte 16, halfway and one byte before the end; an extra
// byte at the end is refused too.
TEST(RecordingFile, ADamagedOrCutFileIsRefusedWithItsReason) {
  const std::string good = RecordingFile::encode(sampleRace());
  Recording badAction = sampleRace();
  // The encoder writes the out-of-range action without complaint, so it is the decoder that has to
  // turn it down.
  badAction.frames[5].actions = {static_cast<RaceAction>(9)};
  std::string flipped = good;
  // Flips a single bit in the middle, leaving the length and the opening bytes as they were.
  flipped[good.size() / 2] ^= 0x20;
  std::string otherFormat = good;
  // Byte 8 holds the format number; the message has to name the format found there.
  otherFormat[8] = 7;
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "not a race recording"},
      {"GDREPL", "not a race recording"},
      {"PNG\r\n\x1a\n" + good.substr(8), "not a race recording"},
      {good.substr(0, 16), "damaged or cut short"},
      {good.substr(0, good.size() / 2), "damaged or cut short"},
      {good.substr(0, good.size() - 1), "damaged or cut short"},
      {good + "x", "damaged or cut short"},
      {flipped, "damaged"},
      {otherFormat, "format 7"},
      {RecordingFile::encode(badAction), "unknown action"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(RecordingFile::decode(c.bytes, error)) << c.reason;
    // The reason need only occur somewhere in the message, so "damaged" also accepts the longer
    // "damaged or cut short".
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(RecordingFile, ARecordingOfAnotherVersionOrAChangedLevelIsRefused) {
  const testing_support::TempDir folder;
  const fs::path level = folder.path() / "03.json";
  // Works on a copy in a temporary folder, because the test goes on to alter the level.
  fs::copy_file(GD_SOURCE_ASSETS "/levels/03.json", level);
  Recording race = sampleRace();
  race.start.level = 3;
  race.start.levelHash = replay::levelFingerprint(level);
  EXPECT_EQ(replay::refusal(race, 12, replay::levelFingerprint(level)), "");

  // One extra space is enough, since the fingerprint follows the file's content. The unnamed
  // stream closes at the end of this statement, so the space is on disk before the next line reads
  // the file.
  std::ofstream(level, std::ios::app) << " ";
  EXPECT_NE(replay::refusal(race, 12, replay::levelFingerprint(level)).find("level 3 has changed"), std::string::npos);
  // The hash matches here, so only the smaller number of levels, 2 against a race on level 3, can
  // cause the refusal.
  EXPECT_NE(replay::refusal(race, 2, race.start.levelHash).find("does not have"), std::string::npos);
  race.gameVersion = "0.0.1";
  EXPECT_NE(replay::refusal(race, 12, race.start.levelHash).find("version 0.0.1"), std::string::npos);
}

// Gives each test an empty folder of its own and races that differ in outcome and time alone; all
// are on level 4, as in the sample.
class KeptRuns : public ::testing::Test {
 protected:
  static std::shared_ptr<const Recording> race(replay::RaceOutcome outcome, float seconds) {
    Recording r = sampleRace();
    r.end.outcome = outcome;
    r.end.raceSeconds = seconds;
    return std::make_shared<const Recording>(std::move(r));
  }
  testing_support::TempDir folder;
};

TEST_F(KeptRuns, TheLastRaceAndTheFastestWinAreKeptOnDiskAndReadBack) {
  replay::ReplayControl control;
  control.setFolder(folder.path());
  EXPECT_FALSE(control.hasLastRace());
  EXPECT_EQ(control.bestRunPoses(4), nullptr);
  // The win in 30 s stays the best run: 31 s is slower, and the 10 s race was lost, so its time
  // does not count. The loss still becomes the last race, which is kept whatever its outcome.
  control.keepRace(race(replay::RaceOutcome::Won, 30.f));
  control.keepRace(race(replay::RaceOutcome::Won, 31.f));
  control.keepRace(race(replay::RaceOutcome::Lost, 10.f));
  EXPECT_TRUE(control.hasLastRace());
  EXPECT_EQ(control.lastRace()->end.outcome, replay::RaceOutcome::Lost);
  ASSERT_TRUE(control.bestRun(4));
  EXPECT_EQ(control.bestRun(4)->end.raceSeconds, 30.f);

  // A second control on the same folder has only the files to go by. It must find the 30 s run
  // there, let a win in 29 s replace it, and write that to disk as well.
  replay::ReplayControl later;
  later.setFolder(folder.path());
  ASSERT_TRUE(later.bestRunPoses(4));
  EXPECT_EQ(later.bestRunPoses(4)->poses().size(), 240u);
  std::string error;
  EXPECT_TRUE(RecordingFile::load(later.lastRaceFile(), error)) << error;
  later.keepRace(race(replay::RaceOutcome::Won, 29.f));
  EXPECT_EQ(later.bestRun(4)->end.raceSeconds, 29.f);
  EXPECT_EQ(RecordingFile::load(later.bestRunFile(4), error)->end.raceSeconds, 29.f);
}

// An unreadable best run must not block the level: the file is renamed, the reason logged and no
// poses returned. The next win, even a slow one of 50 s, can then be stored under the normal name.
TEST_F(KeptRuns, ADamagedBestRunIsSetAsideAndTheLevelHasNoGhost) {
  replay::ReplayControl control;
  control.setFolder(folder.path());
  fs::create_directories(control.bestRunFile(4).parent_path());
  std::ofstream(control.bestRunFile(4)) << "GDREPLAY and then nothing useful";
  // Capture starts before the poses are asked for, as that call reads the file and logs the
  // complaint.
  testing::internal::CaptureStderr();
  EXPECT_EQ(control.bestRunPoses(4), nullptr);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("unusable"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(control.bestRunFile(4).string() + ".corrupt-1"));
  control.keepRace(race(replay::RaceOutcome::Won, 50.f));
  EXPECT_TRUE(fs::exists(control.bestRunFile(4)));
}

TEST(ReplayPace, SpeedsSnapToTheBarsStepsAndFastOnesRunSeveralFramesPerFrameShown) {
  replay::ReplayControl control;
  control.setSpeed(0.3f);
  EXPECT_EQ(control.speed(), 0.25f);
  control.slower();
  EXPECT_EQ(control.speed(), 0.25f);
  // Four steps lead from 0.25 through 0.5, 1 and 2 to 4; the two left over show that the top speed
  // holds.
  for (int i = 0; i < 6; ++i) control.faster();
  EXPECT_EQ(control.speed(), 4.f);
  constexpr double kFrame = 1.0 / 60.0;
  EXPECT_EQ(control.framesToRun(kFrame), 1) << "no replay running";
  // The last argument is the number of recorded frames still to run, which is what a skip to the
  // end uses up.
  control.setProgress(true, 1.f, 10.f, 300);
  EXPECT_EQ(control.framesToRun(kFrame), 4);
  EXPECT_FALSE(control.takeWaitingFrame());
  control.setPlaying(false);
  EXPECT_EQ(control.framesToRun(kFrame), 1);
  control.skipToEnd();
  // Skipping works while paused and ignores the speed: all 300 remaining frames run at once, as
  // they fit within one stretch.
  EXPECT_EQ(control.framesToRun(kFrame), 300);
  control.setProgress(true, 1.f, 10.f, 1000);
  EXPECT_EQ(control.framesToRun(kFrame), replay::ReplayControl::kSkipFramesPerShownFrame)
      << "a long skip goes in stretches";
  control.setProgress(true, 1.f, 10.f, 7);
  EXPECT_EQ(control.framesToRun(kFrame), 7);
  control.setProgress(true, 10.f, 10.f, 0);
  EXPECT_TRUE(control.atEnd());
  EXPECT_EQ(control.framesToRun(kFrame), 1);
}

// A race recorded at 60 frames a second keeps its pace on any display: the
// recorded frames run per second shown are the speed times 60, spread evenly.
TEST(ReplayPace, TheRecordedFramesRunFollowTheRealClockWhateverTheDisplaysRate) {
  struct Case {
    double shownHz;
    float speed;
    double jitter;  // each shown frame's length off by this share, alternately
  };
  for (const Case c : {Case{60, 1.f, 0.2}, Case{120, 1.f, 0.0}, Case{144, 0.5f, 0.1}, Case{30, 1.f, 0.0},
                       Case{90, 4.f, 0.3}, Case{60, 0.25f, 0.0}}) {
    replay::ReplayControl control;
    control.setRecordedFrameSeconds(1.0 / 60.0);
    control.setProgress(true, 0.f, 100.f, 100000);
    control.setSpeed(c.speed);
    // Ten seconds' worth of shown frames at the display's rate.
    const int shown = static_cast<int>(c.shownHz * 10);
    int recorded = 0, waiting = 0, mostAtOnce = 0;
    for (int i = 0; i < shown; ++i) {
      // Even frames are shorter and odd ones longer by the same share, so each pair adds up to two
      // normal frames and the total stays at ten seconds.
      const int run = control.framesToRun((1.0 + (i % 2 ? c.jitter : -c.jitter)) / c.shownHz);
      // On a waiting frame the recording does not advance, so the number returned by framesToRun
      // is left out of the count.
      if (control.takeWaitingFrame()) {
        ++waiting;
      } else {
        recorded += run;
        mostAtOnce = std::max(mostAtOnce, run);
      }
    }
    const double perShown = 60.0 * c.speed / c.shownHz;
    const std::string what = std::to_string(c.shownHz) + " Hz at " + std::to_string(c.speed) + "x";
    EXPECT_NEAR(recorded, 600.0 * c.speed, 1.0) << what << ": ten seconds shown";
    // At 144 Hz and half speed, 300 recorded frames are spread over 1440 shown ones and the other
    // 1140 wait. At 60 Hz and normal speed the ratio is exactly 1, so no frame may wait, even with
    // frame lengths 20 percent off.
    EXPECT_EQ(waiting, perShown < 1.0 ? shown - recorded : 0) << what;
    EXPECT_LE(mostAtOnce, static_cast<int>(std::ceil(perShown)) + 1) << what;
  }
}

TEST(PoseTrack, APoseBetweenSamplesIsBlendedAndHeldAtTheEnds) {
  replay::PoseTrack track;
  track.add({glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f)});
  track.add({glm::vec3(10.f, 0.f, 0.f), glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f))});
  // Two samples span 0.1 s, so 0.05 lies halfway: 5 of 10 units and 45 of 90 degrees. Times before
  // the start or past the end return the nearest end pose.
  EXPECT_FLOAT_EQ(track.duration(), 0.1f);
  const replay::Pose half = track.at(0.05f);
  EXPECT_NEAR(half.position.x, 5.f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::angle(half.rotation)), 45.f, 1e-2f);
  EXPECT_EQ(track.at(-1.f).position, glm::vec3(0.f));
  EXPECT_EQ(track.at(5.f).position, glm::vec3(10.f, 0.f, 0.f));
}

// The samples lie about 47 units apart, too far to have been driven in 0.1 s. The earlier pose is
// held until the later one's time; blending would put the car at (-20, -7.5, 0), where it never
// was.
TEST(PoseTrack, ARespawnBetweenSamplesJumpsInsteadOfSweeping) {
  replay::PoseTrack track;
  track.add({glm::vec3(0.f, -20.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f)});
  track.add({glm::vec3(-40.f, 5.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f)});
  EXPECT_EQ(track.at(0.05f).position, glm::vec3(0.f, -20.f, 0.f));
  EXPECT_EQ(track.at(0.1f).position, glm::vec3(-40.f, 5.f, 0.f));
}

}  // namespace
