#include "platform/backend/web/main_loop.h"

#include "platform/backend/web/page_screen.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace wl {

#if defined(__EMSCRIPTEN__)

namespace {

void RunOneFrame(void* frame) {
  ReadPageScreen();
  if (!(*static_cast<const std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

void RunMainLoop(const std::function<bool()>& frame) {
  // 0 frames a second: the browser's animation frames. The last argument keeps this call from
  // returning, which is what keeps `frame` (and what it refers to on the stack) alive.
  emscripten_set_main_loop_arg(RunOneFrame, const_cast<std::function<bool()>*>(&frame), 0, 1);
}

#else

void RunMainLoop(const std::function<bool()>& frame) {
  while (frame()) {}
}

#endif

}  // namespace wl
