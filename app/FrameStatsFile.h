#pragma once
// What --frame-stats FILE writes when a run ends, so anyone can measure the
// game without tools: every frame's wall time, their median, 95th percentile
// and worst, the draw calls of a typical frame, how long after the program
// started its first frame was done, and the game time each frame ran (so a
// tool can time a stretch of frames against the game time they held). JSON:
//   {"frames": N, "wallSeconds": S, "gameSeconds": S, "firstFrameSeconds": S,
//    "medianMs": M, "p95Ms": M, "worstMs": M, "drawCalls": C, "frameMs": [...],
//    "gameMs": [...]}
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class FrameStatsFile {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameStatsFile(std::filesystem::path file);

  // One frame that began at `start` and has just ended, what drawing it
  // took and how much game time it ran.
  void record(Clock::time_point start, long drawCalls, double gameSeconds);
  // Empty on success, else the reason. `gameSeconds`: game time at the end.
  std::string write(double gameSeconds) const;

 private:
  std::filesystem::path file_;
  double firstFrameSeconds_ = 0.0;
  std::vector<double> frameMs_;
  std::vector<long> drawCalls_;
  std::vector<double> gameMs_;
};
