/*
 * Keeps a per-thread set of existing handlers' addresses, so a remembered pointer can be tested
 * without dereferencing it.
 */
#include "platform/ui/pointer_handlers.h"

#include <unordered_set>

namespace wl {
namespace {

std::unordered_set<const EventHandlerBase*>& Live() {
  static thread_local std::unordered_set<const EventHandlerBase*> live;
  return live;
}

}  // namespace

EventHandlerBase::EventHandlerBase() { Live().insert(this); }
// A copy has its own address, so it registers itself too.
EventHandlerBase::EventHandlerBase(const EventHandlerBase&) { Live().insert(this); }
EventHandlerBase::~EventHandlerBase() { Live().erase(this); }
bool EventHandlerBase::IsAlive(const EventHandlerBase* handler) { return handler && Live().count(handler) > 0; }

}  // namespace wl
