/*
 * Re-applies the enlarged sizes to every listed snake each frame, and the plain template sizes to
 * the player's snake when the duel object goes off. Everything passes through Apply, whose small
 * helpers skip missing parts.
 */
#include "match/duel_snake_size.h"

#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/screen_upright.h"
#include "platform/render/sprite_renderer.h"
#include "population/population.h"
#include "snake/mask_script.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

void Size(SpriteRenderer* r, float size) {
  // Applied every frame, so an unchanged size isn't written again.
  if (r != nullptr && r->size != size) r->size = size;
}

void Size(GameObject* o, float size) {
  if (o != nullptr) Size(o->GetComponent<SpriteRenderer>(), size);
}

void Radius(SphereCollider* c, float radius) {
  if (c != nullptr && c->radius() != radius) c->SetRadius(radius);
}

void Lift(GameObject* o, float offset) {
  if (o == nullptr) return;
  if (auto* upright = o->GetComponent<ScreenUpright>()) upright->offset = offset;
}

}  // namespace

// Sizes come from the template, not from the snake's current ones, so repeated calls don't
// compound: a piece collider of 0.45 at k = 2 is 0.9 every time.
void DuelSnakeSize::Apply(Snake& snake, const Sizes& s, float k) {
  if (SnakeHead* head = snake.snakeHead) {
    Size(head->spriteRenderer, s.head * k);
    Radius(head->sc, s.headCollider * k);
  }
  if (const auto* look = snake.GetComponent<MaskScript>()) {
    Size(look->Eyes, s.eyes * k);
    Size(look->Mask, s.mask * k);
    Size(look->Hat, s.hat * k);
    // The smiley has no size of its own and shares the mask's.
    Size(look->smiley, s.mask * k);
  }
  Size(snake.crownObject, s.crown * k);
  Lift(snake.crownObject, s.crownLift * k);
  Lift(snake.hat, s.hatLift * k);
  for (Piece* piece : snake.snakePieces) {
    Size(piece->spriteRenderer, s.piece * k);
    Size(piece->glow, s.glow * k);
    Radius(piece->sc, s.pieceCollider * k);
  }
}

void DuelSnakeSize::LateUpdate() {
  const Population* population = Population::instance;
  if (population == nullptr) return;
  for (Snake* snake : population->allSnakes) {
    if (snake != nullptr) Apply(*snake, sizes, scale);
  }
}

void DuelSnakeSize::OnDisable() {
  // Going with the scene: the player's snake may be gone already.
  if (gameObject()->destroyRequested()) return;
  // A factor of 1 restores the template's sizes exactly.
  if (playerSnake != nullptr) Apply(*playerSnake, sizes, 1.0f);
}

}  // namespace wl
