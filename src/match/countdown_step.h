#pragma once
// The step both duel counters take each frame: the remaining time is shown as a whole number
// (halves away from zero), then the frame is counted off. A counter started at N therefore
// shows N first and 1 last, and is done N - 1 seconds after it started: 3 shows "3" for
// about half a second, "2" for a second and "1" for half a second.
#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace wl {

// Shows `count` as the step does. A counter shows its first number as soon as it is switched
// on, so its first frame on screen is never blank (nor the last number of its last run).
inline void ShowCount(float count, Text* label) {
  if (label != nullptr) label->text = std::to_string(std::lround(count));
}

// True once `count` has dropped below 1.
inline bool CountdownStep(float& count, Text* label) {
  ShowCount(count, label);
  count -= Time::deltaTime();
  return count < 1.0f;
}

}  // namespace wl
