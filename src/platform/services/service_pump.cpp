/*
 * Delivers queued answers every frame and clears them when destroyed.
 */
#include "platform/services/service_pump.h"

#include "platform/services/completion_queue.h"

namespace wl {

void ServicePump::Update() { CompletionQueue::DeliverDue(); }

void ServicePump::OnDestroy() { CompletionQueue::Clear(); }

}  // namespace wl
