#pragma once
// The edge of the duel's play area, drawn: the fixed camera's screen less the margin at which
// heads turn back (the player's head's duelPlayAreaValue), as a thin frame of four lines on
// the ground. It follows the screen's size every frame, as the heads' rule does.
#include <array>

#include "platform/core/behaviour.h"

namespace wl {

class SnakeHead;
class Transform;

class DuelAreaEdge : public Behaviour {
 public:
  SnakeHead* head = nullptr;          // whose margin the frame shows
  std::array<Transform*, 4> lines{};  // bottom, top, left, right; each a 1 x 1 sprite
  float widthPixels = 2.0f;           // each line's width on screen

  void LateUpdate() override;
};

}  // namespace wl
