#pragma once
// Whether a window could be shown at all, asked before anything is opened: with no display (a
// terminal over ssh, a service, a container) the game would otherwise open its sound device,
// fail to open a window and have nothing to show, so it says why and what to do instead, and
// leaves the data folder alone.
#include <string>

namespace wl {

// Empty when a display may be there; otherwise what the player reads: why there is none and
// what to do (a desktop session, or --headless).
std::string NoDisplayMessage();

}  // namespace wl
