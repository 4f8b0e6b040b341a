#include "snake/snake_roster.h"

namespace wl {
namespace {

// Per thread: each thread steps its own match.
thread_local SnakeRoster* current = nullptr;

}  // namespace

SnakeRoster* SnakeRoster::Current() { return current; }

void SnakeRoster::SetCurrent(SnakeRoster* value) { current = value; }

}  // namespace wl
