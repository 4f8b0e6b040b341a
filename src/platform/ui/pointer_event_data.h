#pragma once
// What the event system tells a control about one pointer (a finger or the mouse).
#include "platform/math/vector2.h"

namespace wl {

class GameObject;

struct PointerEventData {
  int pointerId = 0;                   // Input::kMousePointerId for the mouse, else the finger
  Vector2 position;                    // screen pixels, origin bottom-left, y up
  Vector2 delta;                       // movement since the last event of this pointer, pixels
  Vector2 pressPosition;               // where the pointer went down
  GameObject* pointerEnter = nullptr;  // the element under the pointer now
  GameObject* pointerPress = nullptr;  // the control that took the press
  GameObject* pointerDrag = nullptr;   // the control that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

}  // namespace wl
