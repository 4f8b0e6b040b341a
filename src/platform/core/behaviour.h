#pragma once
// A component with per-frame work, timed routines and delayed calls. Only behaviours that
// override Update, FixedUpdate or LateUpdate are visited for them, so thousands of passive
// behaviours (body pieces) cost nothing per frame.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/routine_scheduler.h"

namespace wl {

class Behaviour : public Component {
 public:
  Behaviour();

  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnApplicationQuit() {}

  // Starting on an inactive object logs an error and returns 0, as the routine could never run.
  RoutineId StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }
  RoutineId StartCoroutine(std::string name, Routine routine);
  void StopCoroutine(const std::string& name);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  bool IsCoroutineRunning(RoutineId id) const;
  bool IsCoroutineRunning(const std::string& name) const;

  // Delayed calls keep their schedule while the object is inactive; cancel them explicitly.
  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  RoutineScheduler& routines() const;
};

}  // namespace wl
