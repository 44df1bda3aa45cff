/*
 * Runs queued jobs one by one on a worker thread while the poster blocks until its own has
 * finished. One mutex guards the queue, counters and flags.
 */
#include "platform/ads/SdkThread.h"

#include <utility>

namespace ads {

SdkThread::SdkThread() : thread_([this] { run(); }) {}

SdkThread::~SdkThread() { stop(); }

bool SdkThread::runAndWait(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  jobs_.push_back(std::move(job));
  // Jobs run in posting order, so a count is enough: the fifth job posted has finished once done_
  // reaches 5.
  const uint64_t ticket = ++posted_;
  wake_.notify_one();
  // A job already running when stopping begins still finishes, and is waited for.
  finished_.wait(lock, [&] { return done_ >= ticket || (stopping_ && !running_); });
  return done_ >= ticket;
}

void SdkThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Dropped jobs never raise done_, so their callers wake through stopping_ and get false.
    jobs_.clear();
  }
  wake_.notify_one();
  finished_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SdkThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    // Unlocked while the job runs, so others can post or stop meanwhile.
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    ++done_;
    finished_.notify_all();
  }
}

}  // namespace ads
