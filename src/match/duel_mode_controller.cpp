#include "match/duel_mode_controller.h"

#include "food/food_manager.h"
#include "match/camera_manager.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

Snake* SnakeOf(const GameObject* object) { return object != nullptr ? object->GetComponent<Snake>() : nullptr; }

}  // namespace

void DuelModeController::OnEnable() {
  GameManager* gm = GameManager::instance;
  if (gm != nullptr) gm->DuelModeClicked();
  setUp_ = true;
  decided_ = false;
  clockStartedAt_.reset();
  SetActive(lookingForPlayersPanel, true);
  Population* population = Population::instance;
  if (population != nullptr) population->StopSnakeLoading();
  if (SnakeManager::instance != nullptr) SnakeManager::instance->DestroyAllSnakes();
  if (population != nullptr) population->allSnakes.clear();
  // The duels before left their dead bots dropped from the idle list; nothing lists them now.
  if (SnakeManager::instance != nullptr) SnakeManager::instance->FreeDroppedSnakes();
  if (FoodManager::instance != nullptr) FoodManager::instance->Initialize();
  const float startDelay = Random::Range(kStartDelayMin, kStartDelayMax);
  StartCoroutine("SetUpSteps", SetUpSteps(startDelay));
  FixCamera();
  // The corners are those of the view just fixed, whatever the window's size is now.
  if (population != nullptr) population->SetDuelPositions();
  if (playerHead != nullptr) playerHead->transform()->SetLocalScale(Vector3::one());
}

void DuelModeController::FixCamera() {
  if (camera == nullptr) return;
  if (auto* follow = camera->GetComponent<CameraManager>()) follow->SetEnabled(false);
  // Its rotation is kept: the arena camera looks straight down.
  camera->transform()->SetPosition({0.0f, kCameraHeight, 0.0f});
  if (auto* cam = camera->GetComponent<Camera>()) cam->orthographicSize = kCameraOrthographicSize;
}

Routine DuelModeController::SetUpSteps(float startDelay) {
  const double startAt = Time::timeAsDouble() + startDelay;
  co_await WaitSeconds(kSetSnakesDelay);
  auto poolDone = [] {
    const SnakeManager* pool = SnakeManager::instance;
    return pool == nullptr || (pool->isLoaded && pool->usedSnakes.empty());
  };
  while (!poolDone()) co_await NextFrame();
  SetSnakesDuel();
  // The countdown's end loads the player's snake, so its own length set-up (which would
  // leave it frozen) must be over by then.
  Snake* player = SnakeOf(playerSnake);
  auto playerReady = [player] {
    return player == nullptr ||
           (!player->IsCoroutineRunning("InitializeLength") && !player->IsCoroutineRunning("controlInitialLength"));
  };
  while (Time::timeAsDouble() < startAt || !playerReady()) co_await NextFrame();
  StartDuel();
}

void DuelModeController::SetSnakesDuel() {
  Population* population = Population::instance;
  if (population != nullptr) population->AddSnakesDuel();
  SetActive(playerSnake, true);
  if (GameManager::instance != nullptr) GameManager::instance->AddPlayer();
  if (playerSnake == nullptr) return;
  if (population != nullptr) playerSnake->transform()->SetPosition(population->duelPlayer_position);
  if (playerSnake->transform()->childCount() > 0) {
    playerSnake->transform()->GetChild(0)->SetLocalPosition(Vector3::zero());
  }
  if (Snake* player = SnakeOf(playerSnake)) {
    player->isLoaded = false;
    player->points = 0;
  }
}

void DuelModeController::StartDuel() {
  if (GameManager::instance != nullptr) GameManager::instance->StartDuelMode();
  SetActive(lookingForPlayersPanel, false);
  SetActive(readyCountText, true);
}

void DuelModeController::ActivateSnakes() {
  if (Snake* player = SnakeOf(playerSnake)) player->isLoaded = true;
  if (SnakeManager::instance != nullptr) SnakeManager::instance->ActivateSnakesAI_Duel();
  clockStartedAt_ = Time::timeAsDouble();
}

void DuelModeController::OnDisable() {
  // Going with the scene: there is no match to hand anything back to.
  if (gameObject()->destroyRequested()) return;
  setUp_ = false;
  if (camera != nullptr) {
    if (auto* follow = camera->GetComponent<CameraManager>()) follow->SetEnabled(true);
  }
  GameManager* gm = GameManager::instance;
  if (gm != nullptr) gm->isDuelModeOn = false;
  Snake* player = SnakeOf(playerSnake);
  if (player != nullptr) {
    player->SetEnabled(true);
    if (SnakeManager::instance != nullptr) SnakeManager::instance->DestroyCompleteSnake(player);
  }
  if (gm != nullptr) SetActive(gm->scoreboardCanvas_Duel, false);
  if (player != nullptr) {
    player->points = 0;
    player->snakePieces.clear();
  }
  if (gm != nullptr) gm->lastSnakePoints = 0;
}

// ---- the decision, as it was made ----

void DuelModeController::RecordWon() {
  GameManager* gm = GameManager::instance;
  const Snake* player = SnakeOf(playerSnake);
  const int32_t points = player != nullptr ? player->points : 0;
  // At a time-out the bots still in play are listed until the won screen clears them.
  bool tie = false;
  if (gm != nullptr && gm->isDuelTimerOver && SnakeManager::instance != nullptr) {
    for (const GameObject* o : SnakeManager::instance->usedSnakes) {
      const Snake* bot = SnakeOf(o);
      if (bot != nullptr && !bot->dieing && bot->points == points) tie = true;
    }
  }
  const bool timeOut = gm != nullptr && gm->isDuelTimerOver;
  Record(tie ? DuelOutcome::Result::TieWon : DuelOutcome::Result::Won, timeOut, points);
}

void DuelModeController::RecordLost() {
  const GameManager* gm = GameManager::instance;
  const Snake* player = SnakeOf(playerSnake);
  int32_t points = player != nullptr ? player->points : 0;
  // A dying player's snake has given up its points already; the contact that killed it
  // noted what it held.
  const bool died = player != nullptr && player->dieing;
  if (died && gm != nullptr) points = gm->lastSnakePoints;
  // A death in the frame the clock ran out is still a death: the time-out finds no player.
  const bool timeOut = !died && gm != nullptr && gm->isDuelTimerOver;
  Record(DuelOutcome::Result::Lost, timeOut, points);
}

void DuelModeController::Record(DuelOutcome::Result result, bool timeOut, int32_t points) {
  if (!setUp_ || decided_) return;
  decided_ = true;
  DuelOutcome o;
  o.result = result;
  o.timeOut = timeOut;
  o.seconds = clockStartedAt_ ? static_cast<float>(Time::timeAsDouble() - *clockStartedAt_) : 0.0f;
  o.points = points;
  lastOutcome_ = o;
  switch (result) {
    case DuelOutcome::Result::Won: ++duelsWon; break;
    case DuelOutcome::Result::TieWon: ++duelsTieWon; break;
    case DuelOutcome::Result::Lost: ++duelsLost; break;
  }
}

}  // namespace wl
