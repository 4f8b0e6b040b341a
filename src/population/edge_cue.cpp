/*
 * Lights a band of sprites on the arena's rim, with a hint, when the edge turns the player's head
 * back. Each LateUpdate decides whether the cue is wanted, moves `strength_` towards 1 or 0, and
 * passes it on to Show, or to Hide once it reaches zero. Awake has to record the hint's colours
 * before Show first overwrites them.
 */
#include "population/edge_cue.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

void EdgeCue::Awake() {
  hintColors_.clear();
  // Show scales alpha from these stored colours; scaling the current ones would compound the fade
  // frame after frame.
  for (Graphic* g : hintGraphics) hintColors_.push_back(g->color);
  Hide();
}

void EdgeCue::OnDisable() {
  strength_ = 0.0f;
  // A huge time since the last turn keeps an old cue from being held on after re-enabling.
  sinceTurned_ = 1e9f;
  Hide();
}

const Transform* EdgeCue::PlayerHead() const {
  const Snake* player = Snake::player;
  // A snake that is absent, disabled, still loading or dying gives no head, so a cue on show fades
  // out.
  if (player == nullptr || !player->isActiveAndEnabled() || !player->isLoaded || player->dieing) return nullptr;
  return player->snakeHead != nullptr ? player->snakeHead->transform() : nullptr;
}

void EdgeCue::LateUpdate() {
  const float dt = Time::deltaTime();
  const float radius = Population::instance != nullptr ? Population::instance->spawnCircleLenght : 0.0f;
  const Transform* head = PlayerHead();
  bool wanted = false;
  if (head != nullptr && radius > 0.0f) {
    const Vector3 at = head->position();
    if (Snake::player->snakeHead->turnedByEdge) {
      sinceTurned_ = 0.0f;
      // Taken only while the edge is turning the head, so the band stays put during the hold and
      // the fade.
      bearing_ = std::atan2(at.z, at.x);
    } else {
      sinceTurned_ += dt;
    }
    // A turn in this frame shows the cue at once; afterwards it is held only while the time is
    // short and the head is still near the rim.
    wanted = sinceTurned_ == 0.0f || (sinceTurned_ <= holdSeconds && at.magnitude() >= radius - holdWithin);
  }
  if (!wanted) sinceTurned_ = 1e9f;  // a later turn back starts a new cue
  // Dividing by the fade time makes a full fade last that long: at 0.5 s, a 0.1 s frame adds 0.2.
  strength_ = wanted ? Mathf::MoveTowards(strength_, 1.0f, dt / fadeInSeconds)
                     : Mathf::MoveTowards(strength_, 0.0f, dt / fadeOutSeconds);
  if (strength_ <= 0.0f) {
    Hide();
    return;
  }
  Show(bearing_, radius);
}

void EdgeCue::Show(float bearingRadians, float radius) {
  // Five sprites give a middle of 2, so `k` runs from -2 to 2.
  const float middle = 0.5f * static_cast<float>(glow.size() - 1);
  for (size_t i = 0; i < glow.size(); ++i) {
    const float k = static_cast<float>(i) - middle;
    // Arc length over radius is an angle, so the spacing along the rim is the same for any arena
    // size.
    const float angle = bearingRadians + k * glowSpacing / radius;
    const Vector3 outwards{std::cos(angle), 0.0f, std::sin(angle)};
    Transform* t = glow[i]->transform();
    t->SetPosition(outwards * radius);
    t->SetRotation(Quaternion::LookRotation(outwards, Vector3::up()));  // the band's top faces out
    t->SetLocalScale({glowLength, 1.0f, glowWidth});
    // Brightest at the head's bearing, fading along the rim either way.
    const float along = std::fabs(k) / (middle + 1.0f);
    // The 1 added to the divisor keeps the end sprites visible: with five, the outermost have
    // `along` = 2/3 and keep 5/9 of the alpha.
    glow[i]->color = glowColor.WithAlpha(glowColor.a * strength_ * (1.0f - along * along));
    if (!glow[i]->gameObject()->activeSelf()) glow[i]->gameObject()->SetActive(true);
  }
  if (hint != nullptr && !hint->activeSelf()) hint->SetActive(true);
  // Graphics added after Awake have no stored colour and are left alone.
  for (size_t i = 0; i < hintGraphics.size() && i < hintColors_.size(); ++i) {
    hintGraphics[i]->color = hintColors_[i].WithAlpha(hintColors_[i].a * strength_);
  }
}

void EdgeCue::Hide() {
  for (SpriteRenderer* r : glow) {
    // Hide runs every frame without a cue, so only sprites still active are switched off.
    if (r->gameObject()->activeSelf()) r->gameObject()->SetActive(false);
  }
  if (hint != nullptr && hint->activeSelf()) hint->SetActive(false);
}

}  // namespace wl
