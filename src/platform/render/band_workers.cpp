#include "platform/render/band_workers.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace wl {

int BandWorkers::DefaultThreads() {
  int count = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  count = 1;  // wasm built without threads can start none
#endif
#if defined(__linux__)
  // A program held to fewer processors (taskset, a container's share) would only have its
  // threads take turns on them.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
    int mine = CPU_COUNT(&allowed);
    if (mine > 0) count = count > 0 ? std::min(count, mine) : mine;
  }
#endif
  return std::clamp(count, 1, kMaxThreads);
}

BandWorkers::BandWorkers(int threads) {
  const int n = std::clamp(threads, 1, kMaxThreads);
  helpers_.reserve(static_cast<size_t>(n - 1));
  for (int t = 1; t < n; ++t) helpers_.emplace_back([this, t] { Help(t); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void BandWorkers::TakeJobs(int thread) {
  for (size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
       i = next_.fetch_add(1, std::memory_order_relaxed)) {
    (*job_)(i, thread);
  }
}

void BandWorkers::Run(size_t count, const std::function<void(size_t, int)>& job) {
  if (helpers_.empty() || count <= 1) {
    for (size_t i = 0; i < count; ++i) job(i, 0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    busy_ = static_cast<int>(helpers_.size());
    ++round_;
  }
  wake_.notify_all();
  TakeJobs(0);
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void BandWorkers::Help(int thread) {
  unsigned long seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || round_ != seen; });
    if (stop_) return;
    seen = round_;
    // The round's job and count were set under the lock just taken; the pictures the jobs
    // paint are handed back the same way, through the lock taken below.
    lock.unlock();
    TakeJobs(thread);
    lock.lock();
    if (--busy_ == 0) finished_.notify_one();
  }
}

}  // namespace wl
