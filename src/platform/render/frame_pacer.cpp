#include "platform/render/frame_pacer.h"

namespace wl {

double FramePacer::AfterPresent(double now, int targetFps) {
  if (targetFps <= 0) {
    started_ = false;
    return 0.0;
  }
  const double budget = 1.0 / targetFps;
  if (!started_ || now >= due_) {
    // The first frame, a present that already waited its turn, or a late frame.
    started_ = true;
    due_ = now + budget;
    return 0.0;
  }
  const double wait = due_ - now;
  due_ += budget;
  return wait;
}

}  // namespace wl
