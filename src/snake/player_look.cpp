#include "snake/player_look.h"

namespace wl {

thread_local PlayerLook* PlayerLook::current = nullptr;

}  // namespace wl
