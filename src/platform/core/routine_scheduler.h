#pragma once
// Runs the scene's timed routines and delayed calls, phase by phase. Every routine and delayed
// call belongs to an owner; stopping an owner's routines destroys their frames, so a routine
// never resumes after its owner is gone.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"

namespace wl {

class Behaviour;

// Identifies one started routine; 0 is "none".
using RoutineId = uint64_t;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns 0 when it finished right away.
  RoutineId Start(Behaviour* owner, std::string name, Routine routine);
  void Stop(RoutineId id);
  void Stop(const Behaviour* owner, const std::string& name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;
  int CountRunning(const Behaviour* owner, const std::string& name) const;

  void Invoke(Behaviour* owner, std::string name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(const Behaviour* owner, const std::string& name);
  void CancelAllInvokes(const Behaviour* owner);
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;

  // Phases of a frame, in the order the scene calls them.
  void AfterFixedStep();
  void AfterUpdate();  // seconds, next-frame and condition waits, then due delayed calls
  void AtEndOfFrame();

  size_t routineCount() const;

 private:
  struct Started {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    RoutineEntry entry;
    bool running = false;  // inside Drive: stopping must wait until it suspends
    bool stopRequested = false;
    bool finished = false;
  };
  struct Delayed {
    Behaviour* owner = nullptr;
    std::string name;
    double fireAt = 0.0;
    int64_t setFrame = 0;
    std::function<void()> call;
    bool cancelled = false;
  };

  // What an owner has pending. Thousands of behaviours go every frame (a dying snake's
  // pieces), nearly all owning nothing: asking this first spares each of them a walk over
  // every routine of the scene.
  // Its routines are listed too, in the order they started: a snake that dies stops its own,
  // which with thousands of snakes is a few among thousands.
  struct Pending {
    std::vector<Started*> routines;  // not finished
    int invokes = 0;
  };

  void Drive(Started& s);
  void Destroy(Started& s);
  // Destroys it, or once it suspends when it is the one running.
  void StopNow(Started& s);
  void Finish(Started& s);
  void Cancel(Delayed& d);
  const Pending* PendingOf(const Behaviour* owner) const;
  void Resume(WaitKind kind);
  void Compact();

  std::vector<std::unique_ptr<Started>> started_;
  std::vector<std::unique_ptr<Delayed>> delayed_;
  std::unordered_map<const Behaviour*, Pending> pending_;
  std::unordered_map<RoutineId, Started*> unfinished_;
  RoutineId nextId_ = 1;
};

}  // namespace wl
