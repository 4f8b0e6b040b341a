/*
 * Steers a snake's head once a frame and settles what its contacts mean. UpdateHead first steps
 * along the current forward, then asks the controller for an intent, tests the edge at the new
 * position and applies one of three turning rules, so a turn shows in the path from the next frame
 * on. Contacts arrive separately through OnTriggerEnter, which changes the owning snake's points
 * or starts its death and publishes the result to the match. Both paths work on the Snake in
 * snakeParameters, which must be set before UpdateHead runs.
 */
#include "snake/snake_head.h"

#include <cmath>

#include "food/arena.h"
#include "food/food.h"
#include "food/food_events.h"
#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "snake/color_template.h"
#include "snake/constants.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_controller.h"
#include "snake/snake_events.h"

namespace wl {
namespace {

constexpr float kDuelPlayAreaMargin = 18.0f;
constexpr float kSnapDegrees = 1.0f;
constexpr float kFoodPointsFactor = 1.3f;

}  // namespace

void SnakeHead::OnEnable() {
  SetColorBasedOnTemplate();
  gameObject()->tag = "Snake";
  if (auto* collider = GetComponent<SphereCollider>()) collider->SetEnabled(true);
  // The margin is a public field, so a value changed during one life does not carry into the next.
  duelPlayAreaValue = kDuelPlayAreaMargin;
}

void SnakeHead::SetColorBasedOnTemplate() {
  if (!snakeParameters || !spriteRenderer) return;
  const std::vector<Color>& colours = snakeParameters->RingColours();
  spriteRenderer->color = colours.empty() ? Color::white() : colours[0];
}

void SnakeHead::Die() {}

void SnakeHead::UpdateHead(Edge edge) {
  Snake* snake = snakeParameters;
  // Cleared before the dieing check, so a dying snake does not keep reporting the edge turn of its
  // last live frame.
  turnedByEdge = false;
  if (snake->dieing) return;
  Move();
  // Asked even when the edge then overrides the answer, so a controller is consulted on every live
  // frame.
  const SteeringIntent intent = AskController();
  bool past = false;
  if (edge == Edge::ArenaCircle) {
    // The pieces take the same scale in the snake's move loop, which visits each once a frame.
    transform()->SetLocalScale(Vector3::one() * snake->referenceScale);
    past = turnedByEdge = PastArenaCircle();
  } else {
    past = PastScreenMargin();
  }
  if (past) {
    RotateTowardsCenter();
  } else if (snake->isPlayer) {
    const Vector3 h = intent.heading;
    // Heading 0 looks along +z, hence x before z: (1, 0, 0) gives 90 degrees. Without a heading
    // the old target stays, and Rotate keeps turning towards it.
    if (intent.hasHeading) targetEulerY = Constants::GetPlusAngle(Mathf::Atan2(h.x, h.z) * Mathf::Rad2Deg);
    Rotate();
  } else {
    IaRotate(intent);
    aiHeadRotateWaiter = aiHeadRotateWaiter + 1;
  }
}

SteeringIntent SnakeHead::AskController() const {
  const Snake* snake = snakeParameters;
  return snake->controller != nullptr ? snake->controller->Intent(*snake) : SteeringIntent{};
}

bool SnakeHead::PastArenaCircle() const {
  const float d = transform()->position().magnitude();
  // Without a population there is no arena to keep to.
  const Arena* field = Arena::Current();
  // An infinite radius makes every finite distance count as inside, with or without the player's
  // offset.
  const float arena = field ? field->spawnCircleLenght : INFINITY;
  // With a radius of 100 and an offset of 5, a head at 103 still steers if it is a player's and is
  // turned back otherwise. The negated comparison makes a NaN distance count as past the edge.
  return !(d <= (snakeParameters->isPlayer ? arena + playerCircleOffset : arena));
}

bool SnakeHead::PastScreenMargin() const {
  Camera* cam = Camera::main();
  if (cam == nullptr) return false;
  const Vector3 p = cam->WorldToScreenPoint(transform()->position());
  const float m = duelPlayAreaValue;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // A head exactly on the margin is already past it: at width 1920 and margin 18, x must lie
  // strictly between 18 and 1902.
  return !(m < p.x && p.x < w - m && m < p.y && p.y < h - m);
}

void SnakeHead::Move() {
  Snake* snake = snakeParameters;
  Vector3 step = transform()->forward() * snake->speed * Time::deltaTime() * static_cast<float>(snake->speedMultiplier);
  transform()->SetPosition(transform()->position() + step);
}

void SnakeHead::Rotate() {
  const float start = Constants::GetPlusAngle(transform()->eulerAngles().y);
  // A rotatingSpeed of 4 over a 0.02 s frame allows 4 degrees.
  const float stepDegrees = snakeParameters->rotatingSpeed * kTurnDegreesPerSecond * Time::deltaTime();
  transform()->SetRotation(Quaternion::Euler(0.0f, TurnedHeading(start, targetEulerY, stepDegrees), 0.0f));
}

float SnakeHead::TurnedHeading(float start, float target, float stepDegrees) {
  const float t = target;
  // The two ways round, compared to take the shorter: from 350 to 10 it is 20 clockwise against
  // 340 the other way.
  const float cw = Constants::GetPlusAngle(t - start);
  const float ccw = Constants::GetPlusAngle(start - t);
  if (cw < ccw) {
    if (cw < kSnapDegrees) return t;
    const float a = Constants::GetPlusAngle(start + stepDegrees);
    // A step that would pass the target ends on it, so the head does not swing back and forth:
    // from 10 towards 15 with a step of 8 it stops at 15.
    return Constants::IsBig(a, t, start) ? t : a;
  }
  if (ccw < kSnapDegrees) return t;
  const float a = Constants::GetPlusAngle(start - stepDegrees);
  return Constants::IsSmall(a, t, start) ? t : a;
}

void SnakeHead::IaRotate() { IaRotate(AskController()); }

void SnakeHead::IaRotate(const SteeringIntent& intent) {
  const Vector3 direction = intent.heading;
  if (!intent.hasHeading || direction == Vector3::zero()) return;
  // This is a share of the remaining angle, not a fixed step: speed 5 over 0.02 s covers a tenth
  // of it, so the turn slows as it nears the heading. The clamp stops a long frame at the heading.
  float t = Mathf::Clamp01(snakeParameters->rotatingSpeed * Time::deltaTime());
  transform()->SetRotation(
      Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(direction, Vector3::up()), t));
}

void SnakeHead::RotateTowardsCenter() {
  Vector3 toCentre = Vector3::zero() - transform()->position();
  float t = Mathf::Clamp01(snakeParameters->rotatingSpeed * Time::deltaTime());
  transform()->SetRotation(
      Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(toCentre, Vector3::up()), t));
  // Rotate resumes from this target once the head is back inside. Left at the old heading, it
  // would turn the player straight out again until a new heading came.
  targetEulerY = transform()->eulerAngles().y;
}

void SnakeHead::OnTriggerEnter(SphereCollider& other) {
  Snake* snake = snakeParameters;
  // Once dieing is set, further contacts neither replace endedBy nor feed the snake.
  if (!snake || snake->dieing) return;
  GameObject* otherRoot = other.transform()->root()->gameObject();
  if (otherRoot == transform()->root()->gameObject() || !snake->isActiveAndEnabled()) return;

  GameObject* otherObject = other.gameObject();
  if (otherObject->CompareTag("Snake")) {
    // Read before DeathRoutine can change the points, because the event below reports the value at
    // the contact.
    const int32_t pointsAtContact = snake->points;
    Snake* touched = otherRoot->GetComponent<Snake>();
    SnakeHead* otherHead = otherObject->GetComponent<SnakeHead>();
    if (otherHead) {
      Snake* otherSnake = otherHead->snakeParameters ? otherHead->snakeParameters : touched;
      // Head on head the snake with more points dies; equal points kill neither.
      if (otherSnake && otherSnake->points < snake->points) {
        // Stored before DeathRoutine so the cause is in place when it runs. At 120 points against
        // 80, the 120 snake dies here, while the other head's own contact leaves its snake alive.
        snake->endedBy = {otherSnake->snakeName, true, otherSnake};
        snake->DeathRoutine();
      }
    } else {
      // Touching a body kills whatever the points are.
      snake->endedBy = {touched != nullptr ? touched->snakeName : std::string(), false, touched};
      snake->DeathRoutine();
    }
    // The match keeps the toucher's points for its next life and credits the touched one's run.
    MatchTerms::Publish(SnakeTouched{snake, touched, otherHead != nullptr, pointsAtContact});
  } else if (otherObject->CompareTag("Food")) {
    Food* food = otherObject->GetComponent<Food>();
    if (!food) return;
    float gain = food->foodValue * kFoodPointsFactor;  // single precision on purpose: 15 gives 19.5 -> 20
    // Carries the pellet's plain foodValue; the factor applies only to the snake's own points.
    MatchTerms::Publish(PelletEaten{snake->gameObject(), food->foodValue});
    const int32_t before = snake->points;
    snake->points = snake->points + Mathf::RoundToInt(gain);
    MatchTerms::Publish(PointsChanged{snake, before, snake->points});
    snake->ControlSnakeScale();
    food->MoveAndDisappear(other.transform());
  }
}

}  // namespace wl
