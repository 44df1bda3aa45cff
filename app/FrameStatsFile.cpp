/*
 * Gathers one entry for each recorded frame in three parallel vectors and turns them into a single
 * JSON object at the end. record() only measures and appends; sorting and summing wait for
 * write(), outside the timed frames.
 */
#include "app/FrameStatsFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

// Taken while the program's statics are made, before main: as near to the
// start of the process as the program itself can see.
const FrameStatsFile::Clock::time_point kProgramStart = FrameStatsFile::Clock::now();

// The value below which `share` of the sorted values lie (nearest rank).
template <typename T>
T rank(std::vector<T> values, double share) {
  // An empty list has no value to index, and the clamp below needs at least one.
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  // Ranks count from 1: with ten values a share of 0.5 gives rank 5, index 4, and 0.95 gives
  // ceil(9.5) = 10, the largest.
  const size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(at, 1, values.size()) - 1];
}

}  // namespace

FrameStatsFile::FrameStatsFile(std::filesystem::path file) : file_(std::move(file)) {}

void FrameStatsFile::record(Clock::time_point start, long drawCalls, double gameSeconds) {
  const Clock::time_point end = Clock::now();
  // The empty list marks the first frame, so this test has to come before the push.
  if (frameMs_.empty()) firstFrameSeconds_ = std::chrono::duration<double>(end - kProgramStart).count();
  frameMs_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  drawCalls_.push_back(drawCalls);
  gameMs_.push_back(gameSeconds * 1e3);
}

std::string FrameStatsFile::write(double gameSeconds) const {
  // Sums the frames' own durations; time between frames, such as event handling, is left out.
  double wallMs = 0.0;
  for (double ms : frameMs_) wallMs += ms;
  nlohmann::json stats = {{"frames", frameMs_.size()},
                          {"wallSeconds", wallMs / 1e3},
                          {"gameSeconds", gameSeconds},
                          {"firstFrameSeconds", firstFrameSeconds_},
                          {"medianMs", rank(frameMs_, 0.5)},
                          {"p95Ms", rank(frameMs_, 0.95)},
                          {"worstMs", frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end())},
                          {"drawCalls", rank(drawCalls_, 0.5)},
                          {"frameMs", frameMs_},
                          {"gameMs", gameMs_}};
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out << stats.dump() << '\n';
  // Closing flushes what is still buffered, so a late write error shows in the test below.
  out.close();
  return out ? std::string() : "cannot write the frame statistics to " + file_.string();
}
