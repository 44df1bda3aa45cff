#pragma once
// Release-style timing for the benchmark program: a steady-clock stopwatch and
// the median of repeated trials, which shrugs off the odd slow run.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}
  double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Each trial times only the part it means to measure and returns that figure.
inline double medianOfTrials(int repetitions, const std::function<double()>& trial) {
  std::vector<double> results;
  for (int i = 0; i < repetitions; ++i) results.push_back(trial());
  std::sort(results.begin(), results.end());
  const size_t middle = results.size() / 2;
  return results.size() % 2 ? results[middle] : (results[middle - 1] + results[middle]) / 2;
}
