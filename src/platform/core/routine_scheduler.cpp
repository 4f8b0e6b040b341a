/*
 * Keeps started coroutines and delayed calls, and moves them on as the frame reaches each phase.
 * Start takes over a routine's frame and Drive resumes it; the wait it suspends on is written into
 * its RoutineEntry, which Resume later compares with the phase and the clock. pending_ and
 * unfinished_ point into records that started_ owns, so Finish must drop a routine from both
 * before Compact frees it. Finishing and cancelling only mark records, so callbacks can start,
 * stop or cancel work while a pass walks the lists.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace wl {
namespace {

// Float frame times summed over many frames drift by far less than this; it keeps a wait of
// 0.5 s from slipping a frame because 30 steps of 1/60 s added up to 0.49999999.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // A coroutine handle does not free its frame, so frames still suspended are destroyed here.
  // Finished records have none left, and Finish returns at once for them.
  for (auto& s : started_) Destroy(*s);
}

RoutineId RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine) {
  if (!routine.valid()) return 0;
  auto s = std::make_unique<Started>();
  s->id = nextId_++;
  s->owner = owner;
  s->name = std::move(name);
  // Released so that the parameter's destructor does not destroy the frame the entry now holds.
  Routine::Handle h = routine.Release();
  s->entry.frames.push_back(h);
  Started& ref = *s;
  started_.push_back(std::move(s));
  pending_[owner].routines.push_back(&ref);
  unfinished_.emplace(ref.id, &ref);
  // The frames point at the entry, which lives in the heap-allocated Started and so stays put.
  h.promise().entry = &ref.entry;
  Drive(ref);
  // The record outlives a routine that ended inside Drive, because only Compact frees it.
  return ref.finished ? 0 : ref.id;
}

// Resumes the top frame until the routine waits, ends or is asked to stop. When A awaits B,
// await_suspend pushes B, the stack grows from 1 to 2 and the loop resumes B; once B is done it is
// popped and A carries on, all in one call if B never waits.
void RoutineScheduler::Drive(Started& s) {
  s.running = true;
  while (!s.entry.frames.empty()) {
    Routine::Handle h = s.entry.frames.back();
    size_t depth = s.entry.frames.size();
    s.entry.wait = WaitKind::None;
    h.resume();
    // Tested before done(), leaving every frame on the stack for Destroy below, which may free
    // suspended and finished frames but not one that is executing.
    if (s.stopRequested) break;
    if (h.done()) {
      h.destroy();
      s.entry.frames.pop_back();
      continue;  // the caller of a finished sub-routine carries on
    }
    if (s.entry.frames.size() > depth) continue;  // a sub-routine was pushed: start it
    break;                                        // waiting
  }
  s.running = false;
  if (s.stopRequested) {
    Destroy(s);
  } else if (s.entry.frames.empty()) {
    Finish(s);
  }
}

void RoutineScheduler::Finish(Started& s) {
  if (s.finished) return;
  s.finished = true;
  unfinished_.erase(s.id);
  auto it = pending_.find(s.owner);
  if (it == pending_.end()) return;
  std::vector<Started*>& mine = it->second.routines;
  mine.erase(std::find(mine.begin(), mine.end(), &s));
  // The owner's entry stays while delayed calls are still counted in it.
  if (mine.empty() && it->second.invokes == 0) pending_.erase(it);
}

// The flag keeps one call from lowering the owner's count twice. The record stays in delayed_
// until Compact, so cancelling during AfterUpdate's walk does not shift its indexes.
void RoutineScheduler::Cancel(Delayed& d) {
  if (d.cancelled) return;
  d.cancelled = true;
  auto it = pending_.find(d.owner);
  if (it != pending_.end() && --it->second.invokes == 0 && it->second.routines.empty()) pending_.erase(it);
}

const RoutineScheduler::Pending* RoutineScheduler::PendingOf(const Behaviour* owner) const {
  auto it = pending_.find(owner);
  return it != pending_.end() ? &it->second : nullptr;
}

void RoutineScheduler::Destroy(Started& s) {
  // Top first: a sub-routine's frame never outlives its caller's.
  while (!s.entry.frames.empty()) {
    s.entry.frames.back().destroy();
    s.entry.frames.pop_back();
  }
  s.entry.until = nullptr;
  Finish(s);
}

void RoutineScheduler::StopNow(Started& s) {
  if (s.finished) return;
  if (s.running) {
    // The frame is executing further up the stack, so Drive destroys it at its next suspension.
    // IsRunning and CountRunning leave it out from this moment.
    s.stopRequested = true;
  } else {
    Destroy(s);
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  auto it = unfinished_.find(id);
  if (it != unfinished_.end()) StopNow(*it->second);
}

void RoutineScheduler::Stop(const Behaviour* owner, const std::string& name) {
  const Pending* p = PendingOf(owner);
  if (p == nullptr) return;
  // A copy: each one destroyed leaves the owner's list, which goes once empty.
  const std::vector<Started*> mine = p->routines;
  for (Started* s : mine) {
    if (s->name == name) StopNow(*s);
  }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  const Pending* p = PendingOf(owner);
  if (p == nullptr) return;
  const std::vector<Started*> mine = p->routines;
  for (Started* s : mine) StopNow(*s);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  auto it = unfinished_.find(id);
  return it != unfinished_.end() && !it->second->stopRequested;
}

int RoutineScheduler::CountRunning(const Behaviour* owner, const std::string& name) const {
  const Pending* p = PendingOf(owner);
  if (p == nullptr) return 0;
  int n = 0;
  for (const Started* s : p->routines) {
    if (!s->stopRequested && s->name == name) ++n;
  }
  return n;
}

size_t RoutineScheduler::routineCount() const {
  size_t n = 0;
  for (const auto& s : started_) n += s->finished ? 0 : 1;
  return n;
}

void RoutineScheduler::Resume(WaitKind kind) {
  const TimeState& t = Time::State();
  // Routines started during this pass wait for the next one.
  const size_t n = started_.size();
  for (size_t i = 0; i < n; ++i) {
    Started& s = *started_[i];
    // A routine already on the call stack must not be resumed a second time.
    if (s.finished || s.running) continue;
    RoutineEntry& e = s.entry;
    bool due = false;
    switch (kind) {
      case WaitKind::FixedStep: due = e.wait == WaitKind::FixedStep; break;
      case WaitKind::EndOfFrame: due = e.wait == WaitKind::EndOfFrame; break;
      // AfterUpdate passes Seconds, but this branch also serves NextFrame and Until.
      default:
        // No wait here ends in the frame it began, so WaitSeconds(0) resumes one frame later. The
        // two kinds above have no such test: an end-of-frame wait begun in Update ends in the same
        // frame.
        if (t.frameCount <= e.waitFrame) break;
        if (e.wait == WaitKind::NextFrame) due = true;
        // A wait of 0.25 s begun at time 2.0 has resumeAt 2.25, and a clock at 2.2499995 already
        // counts as due.
        if (e.wait == WaitKind::Seconds) due = t.time + kTimeSlack >= e.resumeAt;
        if (e.wait == WaitKind::Until) due = !e.until || e.until();
        break;
    }
    if (due) Drive(s);
  }
}

void RoutineScheduler::AfterFixedStep() { Resume(WaitKind::FixedStep); }

void RoutineScheduler::AfterUpdate() {
  Resume(WaitKind::Seconds);
  const TimeState& t = Time::State();
  const size_t n = delayed_.size();
  // Calls due in the same frame run in the order they were scheduled, not by fireAt. The count was
  // taken beforehand, so calls added by these calls are left for a later frame.
  for (size_t i = 0; i < n; ++i) {
    Delayed& d = *delayed_[i];
    if (d.cancelled || t.frameCount <= d.setFrame || t.time + kTimeSlack < d.fireAt) continue;
    Cancel(d);  // fires once, even if the call schedules itself again
    // Moved out so that its captures are released right after the call, not when Compact runs.
    auto call = std::move(d.call);
    call();
  }
  Compact();
}

void RoutineScheduler::AtEndOfFrame() {
  Resume(WaitKind::EndOfFrame);
  Compact();
}

// Runs only after a pass has ended: erasing shifts the indexes the passes walk by and frees the
// records they refer to.
void RoutineScheduler::Compact() {
  std::erase_if(started_, [](const std::unique_ptr<Started>& s) { return s->finished && !s->running; });
  std::erase_if(delayed_, [](const std::unique_ptr<Delayed>& d) { return d->cancelled; });
}

void RoutineScheduler::Invoke(Behaviour* owner, std::string name, float delaySeconds, std::function<void()> call) {
  const TimeState& t = Time::State();
  auto d = std::make_unique<Delayed>();
  d->owner = owner;
  d->name = std::move(name);
  d->fireAt = t.time + delaySeconds;
  d->setFrame = t.frameCount;
  d->call = std::move(call);
  delayed_.push_back(std::move(d));
  // Each count is given back by exactly one Cancel. While it is 0, CancelInvoke and IsInvoking
  // return without walking delayed_.
  ++pending_[owner].invokes;
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string& name) {
  const Pending* p = PendingOf(owner);
  if (p == nullptr || p->invokes == 0) return;
  // Cancel may erase the entry p points to, so p must not be read from here on.
  for (auto& d : delayed_) {
    if (d->owner == owner && d->name == name) Cancel(*d);
  }
}

void RoutineScheduler::CancelAllInvokes(const Behaviour* owner) {
  const Pending* p = PendingOf(owner);
  if (p == nullptr || p->invokes == 0) return;
  for (auto& d : delayed_) {
    if (d->owner == owner) Cancel(*d);
  }
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  const Pending* p = PendingOf(owner);
  if (p == nullptr || p->invokes == 0) return false;
  for (const auto& d : delayed_) {
    if (d->owner == owner && !d->cancelled && d->name == name) return true;
  }
  return false;
}

}  // namespace wl
