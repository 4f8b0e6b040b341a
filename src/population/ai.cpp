/*
 * Steers by leaving the latest decision in `direction` and `sprint`, which Intent reads out. The
 * two routines begun in Start and the trigger contacts write these same fields, so a decision
 * holds only until the next write, whichever source it comes from.
 */
#include "population/ai.h"

#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/sphere_collider.h"
#include "snake/snake.h"

namespace wl {

namespace {
constexpr float kSteerGain = 1.2f;
constexpr float kRoamRadius = 350.0f;
constexpr float kRoamInterval = 5.0f;
constexpr float kSprintInterval = 3.0f;
}  // namespace

SteeringIntent AI::Intent(const Snake& /*snake*/) {
  return {.hasHeading = direction != Vector3::zero(), .heading = direction, .sprint = sprint};
}

void AI::OnEnable() {
  // The mode is read anew at each enable, and the sensor is placed and sized to match before
  // contacts are judged by it.
  isDuelOn = MatchTerms::BoundDuelModeOn();
  transform()->SetLocalPosition(isDuelOn ? kDuelSensorPosition : Vector3::zero());
  if (SphereCollider* sensor = GetComponent<SphereCollider>())
    sensor->SetRadius(isDuelOn ? kDuelRadius : kNormalRadius);
}

void AI::Start() {
  // The snake is looked for exactly two levels up; with a shorter chain or no Snake there it stays
  // null.
  Transform* parent = transform()->parent();
  Transform* root = parent != nullptr ? parent->parent() : nullptr;
  snake = root != nullptr ? root->gameObject()->GetComponent<Snake>() : nullptr;
  StartCoroutine("changeDirectionRandomlyForRoaming", changeDirectionRandomlyForRoaming());
  StartCoroutine("sprintRandomly", sprintRandomly());
}

Routine AI::changeDirectionRandomlyForRoaming() {
  // The height is read once, so roaming targets stay on the level the sensor had when the routine
  // began.
  const float h = transform()->position().y;
  for (;;) {
    const Vector3 p = Random::insideUnitSphere() * kRoamRadius;
    direction = (Vector3{p.x, h, p.z} - transform()->position()) * kSteerGain;
    co_await WaitSeconds(kRoamInterval);
  }
}

Routine AI::sprintRandomly() {
  for (;;) {
    sprint = Random::Range(0, 4) == 0;
    co_await WaitSeconds(kSprintInterval);
  }
}

void AI::OnTriggerEnter(SphereCollider& other) {
  if (other.CompareTag("Food")) Chase(other);
  if (!other.CompareTag("Snake")) return;
  if (other.transform()->root() == transform()->root()) return;  // our own body
  if (isDuelOn) {
    Escape(other);
    return;
  }
  // Outside the duel the first contact flees, the seventh chases and the ninth flees again; those
  // between only count and keep the current heading.
  if (counter % 8 == 0) {
    Escape(other);
  } else if (counter % 8 == 6) {
    Chase(other);
  }
  ++counter;
}

Vector3 AI::SteerVector(Vector3 from, Vector3 to) const {
  Vector3 d = to - from;
  d.y = transform()->position().y;
  return d * kSteerGain;
}

void AI::Chase(SphereCollider& obj) { direction = SteerVector(transform()->position(), obj.transform()->position()); }

void AI::Escape(SphereCollider& obj) {
  // The ends are swapped to point away: with the sensor at x = 10 and the other at x = 4, x
  // becomes (10 - 4) * 1.2 = 7.2.
  direction = SteerVector(obj.transform()->position(), transform()->position());
  sprint = Random::Range(0, 3) == 0;
}

}  // namespace wl
