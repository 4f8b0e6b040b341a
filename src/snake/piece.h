#pragma once
// One body piece. It follows `reference` (the head for piece 0, else the piece before it)
// by a fixed fraction per frame, always on the ground plane, so the body's spacing is never
// stored: it falls out of the head's speed and the follow factor.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace wl {

class Snake;
class SphereCollider;
class SpriteRenderer;

class Piece : public Behaviour {
 public:
  Transform* reference = nullptr;  // unset while the piece belongs to no body
  SpriteRenderer* spriteRenderer = nullptr;
  SpriteRenderer* glow = nullptr;  // on a child object, shown only while its alpha is above 0
  SphereCollider* sc = nullptr;

  // Links the piece in as body piece `index` of `parameters` and puts it on its reference.
  void InitializePiece(int index, Snake* parameters);
  // Moves the piece the fraction `movLerpTime` of the way to its reference. Inline: the snake
  // calls it for every piece every frame.
  void Move(float movLerpTime) {
    if (!reference) return;
    transform()->SetPosition(Vector3LerpXZ(transform()->position(), reference->position(), movLerpTime));
  }
  // Lerp on the ground plane: the height of the result is always 0.
  static Vector3 Vector3LerpXZ(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t};
  }
  void UpdateGlowAlpha(float value);

  // A fresh piece starts at scale 1; outside a duel the head rescales it the same frame.
  void Start() override;
};

}  // namespace wl
