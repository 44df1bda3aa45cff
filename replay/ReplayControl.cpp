/*
 * Holds the state that a replay's screens and its player share, paces playback, and keeps the last
 * race and the best runs. framesToRun works out how many frames go into the next one shown; the
 * player takes the waiting flag, plays the frames and reports through setProgress, whose figures
 * the next framesToRun works from. Finished races come in through keepRace, which writes files,
 * while bestRun reads them on first use.
 */
#include "replay/ReplayControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "replay/Recording.h"
#include "replay/RecordingFile.h"

namespace replay {
namespace {

// The strict comparison keeps the slower speed on a tie: 3 is as far from 2 as from 4 and gives 2.
size_t speedIndex(float speed) {
  size_t nearest = 0;
  for (size_t i = 1; i < ReplayControl::kSpeeds.size(); ++i)
    if (std::abs(ReplayControl::kSpeeds[i] - speed) < std::abs(ReplayControl::kSpeeds[nearest] - speed)) nearest = i;
  return nearest;
}

bool better(const Recording& race, const Recording* best) {
  return race.end.outcome == RaceOutcome::Won && (!best || race.end.raceSeconds < best->end.raceSeconds);
}

}  // namespace

ReplayControl::ReplayControl() = default;
ReplayControl::~ReplayControl() = default;

void ReplayControl::setSpeed(float speed) { speed_ = kSpeeds[speedIndex(speed)]; }

void ReplayControl::slower() { speed_ = kSpeeds[speedIndex(speed_) == 0 ? 0 : speedIndex(speed_) - 1]; }

void ReplayControl::faster() { speed_ = kSpeeds[std::min(speedIndex(speed_) + 1, kSpeeds.size() - 1)]; }

int ReplayControl::framesToRun(double shownSeconds) {
  waitingFrame_ = false;
  if (!running_ || atEnd_) return 1;
  if (skipRequested_) return std::clamp(remainingFrames_, 1, kSkipFramesPerShownFrame);
  if (!playing_) return 1;
  // At quarter speed, with shown and recorded frames of equal length, each call adds 0.25: the sum
  // 0.25 gives no frame and 0.5 gives one, leaving -0.5, and from there every fourth call yields a
  // frame. The remainder is carried over, so rounding does not add up to drift.
  owedFrames_ += std::clamp(shownSeconds, 0.0, kLongestShownFrame) * speed_ / recordedFrameSeconds_;
  // Rounded, so a display at the recording's own rate plays one for one despite its jitter.
  const int owed = static_cast<int>(std::floor(owedFrames_ + 0.5));
  owedFrames_ -= owed;
  waitingFrame_ = owed == 0;
  return std::max(owed, 1);
}

bool ReplayControl::replayLastRace() {
  std::shared_ptr<const Recording> race = raceUnderWay_ ? raceUnderWay_ : lastRace_;
  if (!race) return false;
  requestReplay(std::move(race));
  return true;
}

std::filesystem::path ReplayControl::bestRunFile(int level) const {
  if (folder_.empty()) return {};
  char name[32];
  std::snprintf(name, sizeof name, "best-%02d.gdrace", level);
  return folder_ / "replays" / name;
}

std::filesystem::path ReplayControl::lastRaceFile() const {
  return folder_.empty() ? std::filesystem::path() : folder_ / "replays" / "last.gdrace";
}

const Recording* ReplayControl::bestRun(int level) {
  if (auto kept = bestRuns_.find(level); kept != bestRuns_.end()) return kept->second.get();
  // The slot is made before the file is read, so a level without a usable run keeps its null and
  // is not read again. Set the folder before the first call for a level, or that null stays until
  // keepRace fills it.
  std::shared_ptr<const Recording>& slot = bestRuns_[level];
  const std::filesystem::path file = bestRunFile(level);
  if (file.empty()) return nullptr;
  std::string error;
  if (std::optional<Recording> read = RecordingFile::load(file, error)) {
    slot = std::make_shared<const Recording>(std::move(*read));
  } else if (!error.empty()) {
    // Set aside like a damaged preference file: the next best run may take the name.
    engine::Log::warning("best run file " + file.string() + " is unusable (" + error + "); " +
                         engine::atomic_file::setAside(file));
  }
  return slot.get();
}

const PoseTrack* ReplayControl::bestRunPoses(int level) {
  const Recording* best = bestRun(level);
  return best && !best->poses.empty() ? &best->poses : nullptr;
}

void ReplayControl::keepRace(std::shared_ptr<const Recording> race) {
  if (!race) return;
  // A newer race may already be under way, so only the one handed in is cleared.
  if (raceUnderWay_ == race) raceUnderWay_.reset();
  lastRace_ = race;
  if (const std::filesystem::path file = lastRaceFile(); !file.empty())
    if (const std::string problem = RecordingFile::save(file, *race); !problem.empty())
      engine::Log::error("cannot keep the last race in " + file.string() + ": " + problem);
  const int level = race->start.level;
  // bestRun loads the stored run before the comparison, so a faster one from an earlier session is
  // not overwritten. Replacing the slot may free the old run, and pointers that bestRun and
  // bestRunPoses gave out end with it.
  if (!better(*race, bestRun(level))) return;
  bestRuns_[level] = race;
  if (const std::filesystem::path file = bestRunFile(level); !file.empty())
    if (const std::string problem = RecordingFile::save(file, *race); !problem.empty())
      engine::Log::error("cannot keep the best run in " + file.string() + ": " + problem);
}

void ReplayControl::requestReplay(std::shared_ptr<const Recording> recording) {
  requested_ = std::move(recording);
  // Each replay starts at the normal pace, playing.
  playing_ = true;
  speed_ = 1.f;
}

void ReplayControl::setProgress(bool running, float raceSeconds, float totalSeconds, int remainingFrames) {
  running_ = running;
  raceSeconds_ = raceSeconds;
  totalSeconds_ = totalSeconds;
  remainingFrames_ = remainingFrames;
  atEnd_ = running && remainingFrames == 0;
  // Dropped here so that a skip does not carry over into the next replay.
  if (atEnd_ || !running) skipRequested_ = false;
  if (!running) owedFrames_ = 0.0;
}

}  // namespace replay
