/*
 * Advances a scene by fixed time steps, with a hook before each frame, for a count, a time or
 * until a condition holds.
 */
#include "support/frame_stepper.h"

#include <cmath>

#include "platform/core/scene.h"

namespace wl {

// Rounds up to whole frames; the small subtraction keeps a rounding error such as 15.000001 from
// becoming 16.
int FrameStepper::FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4f)); }

void FrameStepper::StepFrame() {
  BeforeFrame();
  SteppedScene().Frame(kFrameTime);
}

void FrameStepper::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) StepFrame();
}

void FrameStepper::StepSeconds(float seconds) { StepFrames(FramesFor(seconds)); }

bool FrameStepper::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    StepFrame();
  }
  // Checked once more, since the last frame may have met the condition.
  return condition();
}

}  // namespace wl
