#pragma once
// Answers of the outside services, handed back on the thread that asked (the one stepping its
// scene; each thread has its own queue) on a later frame, as a real service answers: a request
// made in frame N is answered in frame N + 1 at the earliest, never inside the call that made
// it. So a caller that shows a screen or writes the save from a completion never does it in the
// middle of its own request.
//
// Services Post their completions here; the scene's ServicePump delivers them once per frame.
// Delivering runs only completions posted in an earlier frame, so one posted by a completion
// waits for the next frame too.
#include <cstddef>
#include <functional>

namespace wl {

class CompletionQueue {
 public:
  static void Post(std::function<void()> completion);
  // Runs, in the order posted, every completion posted before the current frame.
  static void DeliverDue();
  // Drops everything waiting: the scene that would receive it is going.
  static void Clear();
  static size_t pending();
};

}  // namespace wl
