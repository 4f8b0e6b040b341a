#pragma once
// Draws the duel's snakes larger than the arena's. The duel's fixed camera shows a hundred
// units from top to bottom, where a snake of the arena's size is a few pixels wide; while the
// duel object is on, every snake in play is drawn, and touches, `scale` times its template's
// size. Only the sprites' sizes and the colliders' radii change: the snakes' own scales and
// places stay the rules'. When the duel ends the player's snake gets its own size back (the
// bots and their pieces go with the duel).
#include "platform/core/behaviour.h"

namespace wl {

class Snake;

class DuelSnakeSize : public Behaviour {
 public:
  // The template's sizes (world units at scale 1): sprites, then collider radii, then how far
  // up the screen the crown and the hat sit.
  struct Sizes {
    float head = 1.0f, eyes = 1.0f, mask = 1.0f, hat = 1.0f, crown = 1.0f;
    float piece = 1.0f, glow = 1.0f;
    float headCollider = 0.5f, pieceCollider = 0.45f;
    float crownLift = 0.75f, hatLift = 0.5f;
  };

  Sizes sizes;
  float scale = 2.0f;
  Snake* playerSnake = nullptr;

  // Gives `snake`'s head, decorations and pieces `k` times the template's sizes.
  static void Apply(Snake& snake, const Sizes& sizes, float k);

  // After the frame's updates, so pieces that joined this frame are drawn at the duel's size.
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace wl
