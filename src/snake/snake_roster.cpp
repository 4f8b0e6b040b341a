#include "snake/snake_roster.h"

namespace wl {

thread_local SnakeRoster* SnakeRoster::current = nullptr;

}  // namespace wl
