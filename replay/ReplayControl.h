#pragma once
// The replay as the race's screens see it: an engine service
// (engine().service<replay::ReplayControl>()) shared by the time bar, the win
// and fail panels' "Replay" buttons and the ghost car. It only holds state and
// requests; the race scene's ReplayPlayer re-simulates the recording frame by
// frame and reports back here, so the service needs no engine of its own.
//
// The time bar's race seconds are the HUD's race clock: from the green light
// on, standing still in a pause, as the player saw them.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "replay/PoseTrack.h"

namespace replay {

struct Recording;

class ReplayControl {
 public:
  static constexpr std::array<float, 5> kSpeeds{0.25f, 0.5f, 1.f, 2.f, 4.f};

  ReplayControl();
  ~ReplayControl();
  ReplayControl(const ReplayControl&) = delete;
  ReplayControl& operator=(const ReplayControl&) = delete;

  // --- the time bar
  // A recording drives the race scene now (from its load until the scene goes).
  bool running() const { return running_; }
  float raceSeconds() const { return raceSeconds_; }
  float totalSeconds() const { return totalSeconds_; }
  // Every recorded frame has been played: the race stands on its own end panel.
  bool atEnd() const { return atEnd_; }
  bool playing() const { return playing_; }
  void setPlaying(bool playing) { playing_ = playing; }
  void togglePlaying() { playing_ = !playing_; }
  // One of kSpeeds: how many recorded frames run per frame shown. Other
  // values snap to the nearest of them.
  float speed() const { return speed_; }
  void setSpeed(float speed);
  void slower();  // one of kSpeeds down, staying at the slowest
  void faster();  // one up, staying at the fastest
  // Plays what is left fast, so the replay ends on the race's own win or
  // fail panel: kSkipFramesPerShownFrame undrawn frames per frame shown, the
  // time bar racing to its end, rather than a stall of the whole race at once.
  void skipToEnd() { skipRequested_ = true; }
  static constexpr int kSkipFramesPerShownFrame = 300;
  // How many frames the app runs for the next frame it shows, `shownSeconds`
  // of real time after the one before (drawing the last only): as many
  // recorded frames as the speed owes by then, so a replay keeps its pace
  // whatever the display's rate (when none is owed yet, one frame that
  // waits); the next stretch when skipping; otherwise 1. Frames run without
  // asking (tests stepping the engine) each play one recorded frame.
  int framesToRun(double shownSeconds);
  // Whether the frame under way is the one that waits; the player asks once a frame.
  bool takeWaitingFrame() { return std::exchange(waitingFrame_, false); }
  // A stall of the app (a dragged window, a slow frame) is not made up for at once.
  static constexpr double kLongestShownFrame = 0.1;

  // --- the win and fail panels
  // The race just run (still under way on its end panel, or the last one
  // ended) was recorded and can be replayed.
  bool hasLastRace() const { return raceUnderWay_ || lastRace_; }
  // Asks for the replay of the race just run, up to and with the frame under
  // way: the next load of the race scene plays it (the caller loads it), with
  // the player's progress left as it was. False, with nothing asked, when
  // there is no race to replay.
  bool replayLastRace();

  // --- the ghost
  // Where the best finished run of a level is kept (it may not exist yet);
  // empty when runs are kept in memory only. The best run is the fastest won
  // race by the race clock.
  std::filesystem::path bestRunFile(int level) const;
  // The best run itself, read once (a damaged file is set aside); nullptr without one.
  const Recording* bestRun(int level);
  // The best finished run's poses, read once and kept until a better run
  // replaces it; nullptr when the level has none or its file cannot be used.
  const PoseTrack* bestRunPoses(int level);

  // --- for the recorder, the player and the app (not the screens)
  // The folder the runs are kept in, beside the preference file; empty keeps them in memory.
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path lastRaceFile() const;
  const Recording* lastRace() const { return lastRace_.get(); }
  // The recording of the race scene loaded now, growing frame by frame; it
  // is finished (its end state taken) by the time the next scene is built.
  void setRaceUnderWay(std::shared_ptr<const Recording> race) { raceUnderWay_ = std::move(race); }
  // A race has ended or gone: it becomes the last race (on disk too), and
  // the level's best run when it was won faster than the best so far.
  void keepRace(std::shared_ptr<const Recording> race);
  // The recording the next race scene plays instead of the devices; taken by
  // the scene when it loads (a race loaded otherwise is a new, recorded race).
  void requestReplay(std::shared_ptr<const Recording> recording);
  std::shared_ptr<const Recording> takeRequest() { return std::move(requested_); }
  // The player reports each frame; a replay is at its end with no frame left.
  void setProgress(bool running, float raceSeconds, float totalSeconds, int remainingFrames);
  // The real length of the recording's frames on average, which the pace is counted in.
  void setRecordedFrameSeconds(double seconds) { recordedFrameSeconds_ = seconds; }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<const Recording> raceUnderWay_;
  std::shared_ptr<const Recording> lastRace_;
  std::shared_ptr<const Recording> requested_;
  std::map<int, std::shared_ptr<const Recording>> bestRuns_;  // by level, as read or kept
  bool running_ = false;
  bool playing_ = true;
  bool atEnd_ = false;
  bool skipRequested_ = false;
  float speed_ = 1.f;
  int remainingFrames_ = 0;
  double recordedFrameSeconds_ = 1.0 / 60.0;
  double owedFrames_ = 0.0;  // recorded frames the pace owes, less those run
  bool waitingFrame_ = false;
  float raceSeconds_ = 0.f;
  float totalSeconds_ = 0.f;
};

}  // namespace replay
