#include "food/food.h"

#include "food/food_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/sprite_renderer.h"

namespace wl {

void Food::SetSize(float value) {
  foodValue = value;
  transform()->SetLocalScale({value + 1.0f, value + 1.0f, value + 1.0f});
}

void Food::SetColor(Color c) {
  if (spriteRenderer) spriteRenderer->color = c;
}

void Food::Init() {
  beingEat = false;
  destruction = false;
  timerToDestroy = 30.0f;
}

void Food::MoveAndDisappear(Transform* targetTransform) {
  StartCoroutine("moveAndDisappear", moveAndDisappear(targetTransform));
}

Routine Food::moveAndDisappear(Transform* targetTransform) {
  if (FoodManager* field = FoodManager::instance; field && !beingEat) field->NoteSinking(this);
  beingEat = true;
  if (col) col->SetEnabled(false);  // no later contact finds it: it is eaten once
  float progress = 0.0f;
  const Vector3 start = transform()->position();
  // A target is only ever read in the frame it was checked in: destroyed objects are freed
  // after the end-of-frame routines, so one marked for destruction is still readable here.
  auto targetGone = [&] { return !targetTransform || targetTransform->gameObject()->destroyRequested(); };
  while (progress <= 1.0f) {
    progress += Time::deltaTime() / kEatSeconds;
    if (targetGone()) break;
    Vector3 end = targetTransform->position() - Vector3(0.0f, 1.0f, 0.0f);
    transform()->SetPosition(Vector3::Lerp(start, end, progress));
    co_await EndOfFrame();
    // A field rebuild marked this pellet for destruction: it must not be parked for reuse.
    if (gameObject()->destroyRequested()) co_return;
  }
  if (FoodManager* field = FoodManager::instance) {
    field->OnPelletEaten(this);
  } else {
    Park();
  }
}

void Food::Park() {
  beingEat = false;
  SetEnabled(false);
  transform()->SetPosition({0.0f, kParkHeight, 0.0f});
}

Routine Food::fadeStartEffect() {
  if (!spriteRenderer) co_return;
  const Color c = spriteRenderer->color;
  float progress = 0.0f;
  while (progress <= 1.0f) {
    progress += Time::deltaTime() / 1.0f;
    spriteRenderer->color = Color::Lerp(c.WithAlpha(0.0f), c, progress);
    co_await EndOfFrame();
  }
}

}  // namespace wl
