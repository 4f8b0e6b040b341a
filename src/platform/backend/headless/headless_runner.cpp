/*
 * Runs a frame callback in a loop; the frame that returns false is counted too.
 */
#include "platform/backend/headless/headless_runner.h"

namespace wl {

int64_t RunHeadless(int64_t frames, float frameTime, const std::function<bool(float)>& frame) {
  int64_t n = 0;
  while (n < frames) {
    ++n;
    if (!frame(frameTime)) break;
  }
  return n;
}

}  // namespace wl
