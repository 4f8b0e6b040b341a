/*
 * Links a body piece into its snake's chain and keeps its glow child active only while it can be
 * seen.
 */
#include "snake/piece.h"

#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/sprite_renderer.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

void Piece::InitializePiece(int index, Snake* parameters) {
  // DeathRoutine switches the collider off, so a reused piece needs it back on.
  if (sc) sc->SetEnabled(true);
  transform()->SetParent(parameters->transform());
  if (index < 1) {
    reference = parameters->snakeHead->transform();
  } else {
    // The piece ahead must already be in snakePieces: index 3 follows entry 2.
    reference = parameters->snakePieces[static_cast<size_t>(index - 1)]->transform();
  }
  transform()->SetPosition(reference->position());
  UpdateGlowAlpha(parameters->GlowAlpha);
}

void Piece::UpdateGlowAlpha(float value) {
  if (!glow) return;
  glow->color.a = value;
  GameObject* g = glow->gameObject();
  if (value <= 0.0f && g->activeSelf()) {
    g->SetActive(false);
  } else if (value > 0.0f && !g->activeSelf()) {
    g->SetActive(true);
  }
}

void Piece::Start() { transform()->SetLocalScale(Vector3::one()); }

}  // namespace wl
