#include "food/arena.h"

namespace wl {
namespace {

// Per thread: each thread steps its own match.
thread_local Arena* current = nullptr;

}  // namespace

Arena* Arena::Current() { return current; }

void Arena::SetCurrent(Arena* value) { current = value; }

}  // namespace wl
