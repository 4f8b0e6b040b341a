#pragma once
// Hands the frame loop to whoever paces frames.
//
// On the desktop this is a plain loop: it calls `frame` until `frame` returns false, then
// returns. In a browser a program must not block, so the page's animation frames call `frame`
// instead, once per display frame, and this call never returns: the caller's locals stay alive
// as long as the page does, and nothing after the call runs.
#include <functional>

namespace wl {

void RunMainLoop(const std::function<bool()>& frame);

// True where the host calls frames at the display's rate itself (the browser), so a front end
// neither sleeps between frames nor waits for events.
constexpr bool kHostPacesFrames =
#if defined(__EMSCRIPTEN__)
    true;
#else
    false;
#endif

}  // namespace wl
