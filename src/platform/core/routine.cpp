#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace wl {

void Routine::await_suspend(Handle caller) {
  Handle child = Release();
  RoutineEntry* entry = caller.promise().entry;
  child.promise().entry = entry;
  entry->wait = WaitKind::None;
  entry->frames.push_back(child);  // the scheduler starts it straight away
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineEntry* entry = h.promise().entry;
  const TimeState& t = Time::State();
  entry->wait = kind;
  entry->waitFrame = t.frameCount;
  // Waits are measured on frame time even when they begin inside a fixed step.
  entry->resumeAt = t.time + seconds;
  entry->until = std::move(until);
}

}  // namespace detail
}  // namespace wl
