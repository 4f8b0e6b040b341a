#include "snake/player_look.h"

namespace wl {
namespace {

// Per thread: each thread steps its own match.
thread_local PlayerLook* current = nullptr;

}  // namespace

PlayerLook* PlayerLook::Current() { return current; }

void PlayerLook::SetCurrent(PlayerLook* value) { current = value; }

}  // namespace wl
