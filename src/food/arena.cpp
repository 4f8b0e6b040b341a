#include "food/arena.h"

namespace wl {

thread_local Arena* Arena::current = nullptr;

}  // namespace wl
