#include "app/auto_pilot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "ads/ad_manager.h"
#include "app/pilot_sensor.h"
#include "controls/local_controller.h"
#include "food/food.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "population/ai.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

namespace {
constexpr float kPelletSearchRadius = 45.0f;
// A snake the sensor touched is looked at for this long after, and kept while any part of it
// stays within the danger radius and this margin.
constexpr int64_t kSensorMemoryFrames = 30;
constexpr float kStillCloseMargin = 4.0f;

bool Shown(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void AutoPilot::Drive(Snake* snake) {
  driven_ = snake;
  if (snake != nullptr) snake->controller = this;
}

SteeringIntent AutoPilot::Intent(const Snake& /*snake*/) {
  SteeringIntent intent;
  intent.hasHeading = hasHeading_ && isActiveAndEnabled();
  intent.heading = heading_;
  intent.sprint = PlayerSprintRequest();
  return intent;
}

void AutoPilot::Update() {
  Snake* snake = driven_;
  if (!PassScreens() || snake == nullptr || !snake->isLoaded || snake->dieing || !snake->isActiveAndEnabled()) {
    // Out of play: a snake coming back does not steer by the last match's choice.
    hasHeading_ = false;
    return;
  }
  Steer(ChooseDirection(snake));
}

bool AutoPilot::PassScreens() {
  GameManager* gm = GameManager::instance;
  if (gm == nullptr) return false;
  const float dt = Time::deltaTime();

  // An ad over the screen is closed as soon as it lets itself be, as a player would; until
  // then nothing beneath it can be pressed.
  bool adShown = false;
  if (AdManager::instance != nullptr && AdManager::instance->houseAds().card()) {
    AdManager::instance->houseAds().Close();
    adShown = AdManager::instance->houseAds().card().has_value();
  }
  // The duel's won or lost screen is left the same way: another duel.
  if (Shown(gm->gameOverCanvas) || Shown(gm->gameOverDuelCanvas)) {
    gameOverTime_ += dt;
    if (gameOverTime_ >= replayDelay && !adShown) {
      gameOverTime_ = 0.0f;
      gm->OnReplayButtonPressed();
    }
    return false;
  }
  gameOverTime_ = 0.0f;

  const bool busy = Shown(gm->loadingGUI) || Shown(gm->loadingOverlay);
  if (!gm->isPlayerActive && !gm->isDuelModeOn && Shown(gm->mainMenuCanvas) && !busy) {
    menuTime_ += dt;
    if (menuTime_ >= playDelay) {
      menuTime_ = 0.0f;
      ++matchesStarted;
      gm->OnPlayButton();
    }
    return false;
  }
  menuTime_ = 0.0f;
  return true;
}

Vector3 AutoPilot::ChooseDirection(Snake* player) {
  const Vector3 head = Flat(player->snakeHead->transform()->position());
  const float radius = Population::instance != nullptr ? Population::instance->spawnCircleLenght : 0.0f;
  if (radius > 0.0f && head.magnitude() > radius - rimMargin) return -head;

  // The closest part of another snake, head or body, among the snakes the sensor on the
  // player's head has touched lately.
  float closest = dangerRadius * player->referenceScale;
  Vector3 threat{};
  bool threatened = false;
  PilotSensor* sensor = SensorOf(player);
  if (Population::instance != nullptr && sensor != nullptr) {
    const std::vector<Snake*>& inPlay = Population::instance->allSnakes;
    for (const PilotSensor::Seen& seen : sensor->Recent(kSensorMemoryFrames)) {
      Snake* other = seen.snake;
      if (other == player || std::find(inPlay.begin(), inPlay.end(), other) == inPlay.end()) continue;
      if (other->dieing || !other->isLoaded) continue;
      bool near = false;
      auto consider = [&](Vector3 p) {
        const float d = Vector3::Distance(Flat(p), head);
        near = near || d < closest + kStillCloseMargin;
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
      if (near) sensor->StillClose(other);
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
    // The food field keeps its live pellets; nothing else in the scene needs looking at.
    if (FoodManager::instance != nullptr) {
      FoodManager::instance->ForEachLiveFood([&](const Food* food) {
        const Vector3 p = Flat(food->transform()->position());
        const float d = Vector3::Distance(p, head);
        if (d > kPelletSearchRadius) return;
        const float cost = d * (1.0f + Vector3::Angle(forward, p - head) / 45.0f);
        if (cost < best) {
          best = cost;
          pelletTarget_ = p;
          hasPelletTarget_ = true;
        }
      });
    }
  }
  if (hasPelletTarget_) return pelletTarget_ - head;
  return Flat(player->snakeHead->transform()->forward());
}

PilotSensor* AutoPilot::SensorOf(Snake* player) {
  if (player->aiModule == nullptr) return nullptr;
  GameObject* sensorObject = player->aiModule->gameObject();
  if (sensor_ == nullptr || sensor_->gameObject() != sensorObject) {
    sensor_ = sensorObject->GetComponent<PilotSensor>();
    if (sensor_ == nullptr) sensor_ = sensorObject->AddComponent<PilotSensor>();
  }
  return sensor_;
}

void AutoPilot::Steer(Vector3 direction) {
  const Vector3 d = direction.normalized();
  if (d == Vector3::zero()) return;
  // Each part in -1..1, as every steering control gives a direction.
  heading_ = {Mathf::Clamp(d.x, -1.0f, 1.0f), 0.0f, Mathf::Clamp(d.z, -1.0f, 1.0f)};
  hasHeading_ = true;
}

}  // namespace wl
