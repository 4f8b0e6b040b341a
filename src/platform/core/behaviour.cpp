/*
 * Forwards a behaviour's coroutine and delayed-call requests to its scene's routine scheduler,
 * passing the behaviour itself along with the name. Nothing is kept here, and the scheduler is
 * reached through the owning object, so none of these calls works before the component is
 * attached, in its constructor for instance.
 */
#include "platform/core/behaviour.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace wl {

Behaviour::Behaviour() = default;

RoutineScheduler& Behaviour::routines() const { return scene()->routines(); }

RoutineId Behaviour::StartCoroutine(std::string name, Routine routine) {
  // An inactive ancestor refuses the start too, but the behaviour's own enabled flag isn't
  // consulted.
  if (!gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine '" + name + "' couldn't be started because the game object '" + gameObject()->name +
               "' is inactive!");
    return 0;
  }
  return routines().Start(this, std::move(name), std::move(routine));
}

void Behaviour::StopCoroutine(const std::string& name) { routines().Stop(this, name); }
void Behaviour::StopCoroutine(RoutineId id) {
  // 0 is what a refused start returned, so callers may pass a stored id back unchecked.
  if (id != 0) routines().Stop(id);
}
void Behaviour::StopAllCoroutines() { routines().StopAll(this); }
bool Behaviour::IsCoroutineRunning(RoutineId id) const { return routines().IsRunning(id); }
bool Behaviour::IsCoroutineRunning(const std::string& name) const { return routines().CountRunning(this, name) > 0; }

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  routines().Invoke(this, std::move(name), delaySeconds, std::move(call));
}
void Behaviour::CancelInvoke(const std::string& name) { routines().CancelInvoke(this, name); }
void Behaviour::CancelInvoke() { routines().CancelAllInvokes(this); }
bool Behaviour::IsInvoking(const std::string& name) const { return routines().IsInvoking(this, name); }

}  // namespace wl
