/*
 * Registers each thread's latest awakened status line as `instance`; messages sent to a line
 * without a text are dropped.
 */
#include "debug/debugger.h"

#include "platform/ui/text.h"

namespace wl {

constinit thread_local Debugger* Debugger::instance = nullptr;

void Debugger::Awake() { instance = this; }

void Debugger::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Debugger::DebugLog(const std::string& text) {
  if (debug != nullptr) debug->text = text;
}

}  // namespace wl
