#pragma once
// Where real time comes from. Nothing in the engine reads the wall clock
// directly: windowed runs use SteadyClock, headless runs and tests a
// ManualClock that advances by a fixed amount per frame.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since some fixed point; only differences matter.
  virtual double now() const = 0;
};

class SteadyClock : public Clock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock : public Clock {
 public:
  double now() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }
  void set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace engine
