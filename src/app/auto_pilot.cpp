#include "app/auto_pilot.h"

#include <limits>

#include "food/food.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/sphere_collider.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

namespace {
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr float kPelletSearchRadius = 45.0f;

bool Shown(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void AutoPilot::Update() {
  GameManager* gm = GameManager::instance;
  if (gm == nullptr) return;
  const float dt = Time::deltaTime();

  if (Shown(gm->gameOverCanvas)) {
    gameOverTime_ += dt;
    if (gameOverTime_ >= replayDelay) {
      gameOverTime_ = 0.0f;
      gm->OnReplayButtonPressed();
    }
    return;
  }
  gameOverTime_ = 0.0f;

  const bool busy = Shown(gm->loadingGUI) || Shown(gm->loadingOverlay);
  if (!gm->isPlayerActive && Shown(gm->mainMenuCanvas) && !busy) {
    menuTime_ += dt;
    if (menuTime_ >= playDelay) {
      menuTime_ = 0.0f;
      ++matchesStarted;
      gm->OnPlayButton();
    }
    return;
  }
  menuTime_ = 0.0f;

  Snake* player = Snake::player;
  if (player == nullptr || !player->isLoaded || player->dieing || !player->isActiveAndEnabled()) return;
  Steer(ChooseDirection());
}

Vector3 AutoPilot::ChooseDirection() {
  Snake* player = Snake::player;
  const Vector3 head = Flat(player->snakeHead->transform()->position());
  const float radius = Population::instance != nullptr ? Population::instance->spawnCircleLenght : 0.0f;
  if (radius > 0.0f && head.magnitude() > radius - rimMargin) return -head;

  // The closest part of another snake, head or body.
  float closest = dangerRadius * player->referenceScale;
  Vector3 threat{};
  bool threatened = false;
  if (Population::instance != nullptr) {
    for (const Snake* other : Population::instance->allSnakes) {
      if (other == nullptr || other == player || other->dieing || !other->isLoaded) continue;
      auto consider = [&](Vector3 p) {
        const float d = Vector3::Distance(Flat(p), head);
        if (d < closest) {
          closest = d;
          threat = Flat(p);
          threatened = true;
        }
      };
      if (other->snakeHead != nullptr) consider(other->snakeHead->transform()->position());
      for (const Piece* piece : other->snakePieces) {
        if (piece != nullptr) consider(piece->transform()->position());
      }
    }
  }
  if (threatened) return head - threat;

  // A pellet reached (eaten or not) is dropped as a target at once.
  if (hasPelletTarget_ && Vector3::Distance(pelletTarget_, head) < 1.0f) framesToRetarget_ = 0;
  if (--framesToRetarget_ <= 0) {
    framesToRetarget_ = retargetFrames;
    hasPelletTarget_ = false;
    // The head turns slowly, so a pellet straight ahead is worth more than a nearer one
    // beside the snake that it would only circle.
    const Vector3 forward = Flat(player->snakeHead->transform()->forward());
    float best = std::numeric_limits<float>::max();
    for (const Food* food : FindObjectsOfType<Food>()) {
      if (!food->isActiveAndEnabled() || food->beingEat) continue;
      const Vector3 p = Flat(food->transform()->position());
      const float d = Vector3::Distance(p, head);
      if (d > kPelletSearchRadius) continue;
      const float cost = d * (1.0f + Vector3::Angle(forward, p - head) / 45.0f);
      if (cost < best) {
        best = cost;
        pelletTarget_ = p;
        hasPelletTarget_ = true;
      }
    }
  }
  if (hasPelletTarget_) return pelletTarget_ - head;
  return Flat(player->snakeHead->transform()->forward());
}

void AutoPilot::Steer(Vector3 direction) {
  const Vector3 d = direction.normalized();
  if (d == Vector3::zero()) return;
  if (!VirtualInput::AxisExists(kHorizontal) || !VirtualInput::AxisExists(kVertical)) {
    VirtualInput::RegisterAxis(kHorizontal, this);
    VirtualInput::RegisterAxis(kVertical, this);
    ownsAxes_ = true;
  }
  VirtualInput::SetAxis(kHorizontal, d.x);
  VirtualInput::SetAxis(kVertical, d.z);
}

void AutoPilot::OnDisable() {
  if (!ownsAxes_) return;
  VirtualInput::UnregisterAxis(kHorizontal, this);
  VirtualInput::UnregisterAxis(kVertical, this);
  ownsAxes_ = false;
}

}  // namespace wl
