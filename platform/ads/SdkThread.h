#pragma once
// The simulated SDK's own thread, on which it raises its events as a real
// ad network's SDK does. The main thread hands it one job at a time and waits
// until the job has run, so handlers still run off the main thread but every
// run sees the events in the same order and in the same frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ads {

class SdkThread {
 public:
  SdkThread();
  // Stops and joins.
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Runs `job` on the thread and returns once it has run; false, and the job
  // dropped, once stopping has begun. Never call it from a job: it would wait
  // for itself.
  bool runAndWait(std::function<void()> job);
  // No job starts after this; the one running finishes, then the thread is joined.
  void stop();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;      // the thread waits for a job or the stop
  std::condition_variable finished_;  // callers wait for their job
  std::deque<std::function<void()>> jobs_;
  uint64_t posted_ = 0;
  uint64_t done_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace ads
