#include "platform/services/completion_queue.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/time.h"

namespace wl {
namespace {

struct Posted {
  int64_t frame;
  std::function<void()> completion;
};

std::vector<Posted>& Queue() {
  static thread_local std::vector<Posted> queue;
  return queue;
}

}  // namespace

void CompletionQueue::Post(std::function<void()> completion) {
  Queue().push_back({Time::frameCount(), std::move(completion)});
}

void CompletionQueue::DeliverDue() {
  const int64_t now = Time::frameCount();
  std::vector<Posted>& queue = Queue();
  std::vector<Posted> due;
  size_t kept = 0;
  for (size_t i = 0; i < queue.size(); ++i) {
    if (queue[i].frame < now) {
      due.push_back(std::move(queue[i]));
    } else {
      // Never onto itself: a std::function moved onto itself may come out empty (libc++'s does).
      if (kept != i) queue[kept] = std::move(queue[i]);
      ++kept;
    }
  }
  queue.resize(kept);
  // Taken out first: a completion that posts again (or clears the queue) changes only what waits.
  for (Posted& p : due) p.completion();
}

void CompletionQueue::Clear() { Queue().clear(); }

size_t CompletionQueue::pending() { return Queue().size(); }

}  // namespace wl
