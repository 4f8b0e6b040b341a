#pragma once
// One pointer happening, as the backend (or a test) reports it.
#include "platform/math/vector2.h"

namespace wl {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // screen pixels, origin bottom-left, y up (as Camera's screen points)
};

}  // namespace wl
