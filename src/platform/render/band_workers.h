#pragma once
// A few threads kept for the life of a SoftwareRasterizer, that share out the bands of a
// frame between them and the caller. Bands cover rows of their own, so what comes out does
// not depend on which thread painted which band, nor on how many there are.
//
// Threads are started once and sleep between frames; starting them for every frame would
// cost more than a busy band takes to paint.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wl {

class BandWorkers {
 public:
  static constexpr int kMaxThreads = 4;

  // The processors this program may run on (as many as the machine has, less where it has
  // been held to some of them), at most kMaxThreads.
  static int DefaultThreads();

  // `threads` in all, the caller's own included, kept within 1 .. kMaxThreads.
  explicit BandWorkers(int threads);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int threads() const { return static_cast<int>(helpers_.size()) + 1; }

  // Calls job(index, thread) once for each index in [0, count), spread over the threads
  // (thread 0 is the caller's), and returns once every call has returned. A thread's calls
  // come one after another, so `thread` may pick scratch memory of its own.
  void Run(size_t count, const std::function<void(size_t index, int thread)>& job);

 private:
  void Help(int thread);
  void TakeJobs(int thread);

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(size_t, int)>* job_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
  int busy_ = 0;  // helpers not yet done with this round
  unsigned long round_ = 0;
  bool stop_ = false;
};

}  // namespace wl
