#include "snake/snake_manager.h"

#include <algorithm>
#include <string>

#include "food/match_terms.h"
#include "platform/core/frame_budget.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/sphere_collider.h"
#include "snake/mask_manager.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_roster.h"

namespace wl {
namespace {

// Where a removed piece is left for the moment before it goes.
constexpr Vector3 kRemovedPiecePosition{0.0f, 0.0f, -3.21f};
constexpr float kLoadedDelaySeconds = 1.0f;
// Duel bots draw their colour template from the first seven.
constexpr int kDuelColorTemplates = 7;

bool Contains(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

void Remove(std::vector<GameObject*>& list, const GameObject* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) list.erase(it);
}

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

constinit thread_local SnakeManager* SnakeManager::instance = nullptr;

void SnakeManager::Awake() {
  if (instance && instance != this) {
    Log::Warning("A second SnakeManager was created; it removes itself and the first keeps the pool");
    Destroy(gameObject());
    return;
  }
  instance = this;
  Initiate();
}

void SnakeManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SnakeManager::Initiate() {
  if (isLoaded) return;
  usedSnakes.clear();
  notUsedSnakes.clear();
  if (totalSnakes > maxIdleSnakes) {
    // The trim would keep the idle list short of totalSnakes, and the population, which waits
    // for every snake to be idle, would never start.
    Log::Warning("SnakeManager: totalSnakes " + std::to_string(totalSnakes) + " is above " +
                 std::to_string(maxIdleSnakes) + "; the pool holds " + std::to_string(maxIdleSnakes));
    totalSnakes = maxIdleSnakes;
  }
  StartCoroutine("loadNumerically", loadNumerically());
}

bool SnakeManager::MakeIdleSnake() {
  // A new computer snake's first activation does nothing but count itself.
  GameObject* snake = Instantiate(snakePlayerPrefab, Vector3::zero(), Quaternion::identity());
  if (!snake) {
    Log::Error("SnakeManager: the snake template made nothing; the pool stays short");
    return false;
  }
  snake->SetActive(false);
  notUsedSnakes.push_back(snake);
  return true;
}

Routine SnakeManager::loadNumerically() {
  const int perFrame = std::max(1, snakesMadePerFrame);
  for (int x = 0; x < totalSnakes;) {
    const FrameBudget budget(frameBudgetSeconds);
    int madeThisFrame = 0;
    bool made = true;
    while (x < totalSnakes && (madeThisFrame < perFrame || budget.Allows(madeThisFrame))) {
      made = MakeIdleSnake();
      if (!made) break;
      ++x;
      ++madeThisFrame;
    }
    if (!made) break;
    if (madeThisFrame >= perFrame) co_await EndOfFrame();
  }
  co_await WaitSeconds(kLoadedDelaySeconds);
  isLoaded = true;
  // The menu waits until the first computer snakes are in play behind it.
  while (static_cast<int>(usedSnakes.size()) < totalSnakes - kSnakesBehindMenu) co_await NextFrame();
  Show(lnf, true);
  Show(menuUI, true);
  Show(loadingUI, false);
  MatchTerms::Publish(SnakePoolReady{});
}

void SnakeManager::Update() {
  const MatchTerms* terms = MatchTerms::Bound();
  if (isDuelOn && usedSnakes.empty() && terms && !terms->duelTimerOver && !isPlayerDead) {
    // The last bot died before the time ran out.
    PlayerWonDuel();
  }
  // Snakes beyond the limit (duel bots coming back as they die) are dropped, one a frame:
  // they stay inactive and are never taken again.
  if (static_cast<int>(notUsedSnakes.size()) > maxIdleSnakes) {
    droppedSnakes_.push_back(notUsedSnakes.back());
    notUsedSnakes.pop_back();
  }
}

void SnakeManager::FreeDroppedSnakes() {
  const SnakeRoster* roster = SnakeRoster::Current();
  std::erase_if(droppedSnakes_, [roster](GameObject* dropped) {
    const Snake* snake = dropped->GetComponent<Snake>();
    if (roster != nullptr && snake != nullptr && roster->Lists(snake)) return false;
    Despawn(dropped);
    return true;
  });
}

GameObject* SnakeManager::InstantiateSnake(Vector3 pos, Quaternion rot) {
  if (notUsedSnakes.empty()) {
    Log::Error("SnakeManager: no idle snake left to spawn");
    return nullptr;
  }
  GameObject* snakeObject = notUsedSnakes.front();
  notUsedSnakes.erase(notUsedSnakes.begin());
  Snake* snake = snakeObject->GetComponent<Snake>();
  if (!(snake && snake->isPlayer)) usedSnakes.push_back(snakeObject);
  snakeObject->transform()->SetPosition(pos);
  snakeObject->transform()->SetRotation(rot);
  snakeObject->SetActive(true);
  return snakeObject;
}

void SnakeManager::DestroySnake(GameObject* _snake) {
  if (!_snake) return;
  Snake* snake = _snake->GetComponent<Snake>();
  if (snake && snake->isPlayer) {
    Remove(usedSnakes, _snake);
    _snake->SetActive(false);
    return;
  }
  // Returning a snake twice would list it twice, and two spawns would then share one object.
  if (Contains(notUsedSnakes, _snake)) {
    Log::Warning("SnakeManager: snake '" + _snake->name + "' is already idle; not returned again");
  } else {
    notUsedSnakes.push_back(_snake);
  }
  Remove(usedSnakes, _snake);
  _snake->SetActive(false);
}

Piece* SnakeManager::InstantiatePiece(Vector3 pos, Quaternion rot) {
  GameObject* pieceObject = Instantiate(piecePrefab, pos, rot);
  if (!pieceObject) {
    Log::Error("SnakeManager: the piece template made nothing");
    return nullptr;
  }
  pieceObject->tag = "Snake";
  Piece* piece = pieceObject->GetComponent<Piece>();
  if (!piece) {
    Log::Error("SnakeManager: the piece template has no Piece component");
    Despawn(pieceObject);
  }
  return piece;
}

void SnakeManager::DestroyPiece(Piece* _piece) {
  if (!_piece) return;
  Transform* t = _piece->transform();
  t->SetParent(nullptr, true);
  _piece->reference = nullptr;
  t->SetLocalPosition(kRemovedPiecePosition);
  if (_piece->sc) _piece->sc->SetEnabled(true);
  Despawn(_piece->gameObject());
}

void SnakeManager::Despawn(GameObject* object) {
  // Deactivating takes its colliders out of the contact world at once; the object itself is
  // freed with the frame's other destroys.
  object->SetActive(false);
  Destroy(object);
}

void SnakeManager::DestroyCompleteSnake(Snake* snakeParam) {
  if (!snakeParam) return;
  for (Piece* piece : snakeParam->snakePieces) DestroyPiece(piece);
  // The pieces are freed at the end of the frame: a list still naming them would be read
  // after that by the next removal of this snake.
  snakeParam->snakePieces.clear();
  DestroySnake(snakeParam->gameObject());
}

void SnakeManager::DestroyAllSnakes() { StartCoroutine("destroyAllSnakes", destroyAllSnakes()); }

Routine SnakeManager::destroyAllSnakes() {
  isLoaded = false;
  for (;;) {
    if (usedSnakes.empty()) {
      isLoaded = true;
      co_return;
    }
    GameObject* first = usedSnakes.front();
    if (Snake* snake = first->GetComponent<Snake>()) {
      for (Piece* piece : snake->snakePieces) DestroyPiece(piece);
      snake->snakePieces.clear();
    }
    DestroySnake(first);
    co_await NextFrame();
  }
}

void SnakeManager::DestroyAllSnakePieces(Snake* snakeParam) {
  if (!snakeParam) return;
  StartCoroutine("destroyAllSnakePieces", destroyAllSnakePieces(snakeParam));
}

Routine SnakeManager::destroyAllSnakePieces(Snake* snakeParam) {
  // Tail first, each piece leaving the list as it goes: the snake may still be moving its
  // body, and every remaining piece keeps a living reference to follow.
  while (!snakeParam->snakePieces.empty()) {
    Piece* tail = snakeParam->snakePieces.back();
    snakeParam->snakePieces.pop_back();
    DestroyPiece(tail);
    co_await NextFrame();
  }
}

GameObject* SnakeManager::InstantiateForDuel(int index) {
  Vector3 pos{};
  if (SnakeRoster* roster = SnakeRoster::Current()) {
    pos = index == 0 ? roster->duelBot1_position : (index == 1 ? roster->duelBot2_position : roster->duelBot3_position);
  }
  GameObject* botObject = InstantiateSnake_Duel(pos, Quaternion::identity());
  if (!botObject) return nullptr;
  Snake* bot = botObject->GetComponent<Snake>();
  bot->hasNoMask = true;
  if (MaskManager* masks = MaskManager::instance) bot->ApplyMask(masks->GetRandomMask());
  if (bot->crownObject) bot->crownObject->SetActive(false);
  bot->ApplySnakeColor(Random::Range(0, kDuelColorTemplates));
  if (SnakeRoster* roster = SnakeRoster::Current()) roster->AddSnake(bot, roster->GetRandomName());
  bot->isLoaded = false;
  bot->points = 0;
  botObject->SetActive(true);
  usedSnakes.push_back(botObject);
  return botObject;
}

GameObject* SnakeManager::InstantiateSnake_Duel(Vector3 pos, Quaternion rot) {
  GameObject* botObject = Instantiate(snakePlayerPrefab, pos, rot);
  if (!botObject) {
    Log::Error("SnakeManager: the snake template made nothing; no duel bot");
    return nullptr;
  }
  if (!botObject->GetComponent<Snake>()) {
    Log::Error("SnakeManager: the snake template has no Snake component; no duel bot");
    Despawn(botObject);
    return nullptr;
  }
  return botObject;
}

void SnakeManager::ActivateSnakesAI_Duel() {
  for (GameObject* o : usedSnakes) {
    if (Snake* snake = o->GetComponent<Snake>()) snake->isLoaded = true;
  }
}

void SnakeManager::DuelModeToggle() { isDuelOn = !isDuelOn; }

void SnakeManager::PlayerWonDuel() {
  MatchTerms::Publish(DuelWon{});
  isDuelOn = false;
}

void SnakeManager::DuelTimerOverDecision() {
  if (!MatchTerms::Bound()) return;
  Snake* player = Snake::player;
  if (usedSnakes.empty() || !player || !player->gameObject()->activeInHierarchy()) return;
  int32_t best = player->points;
  GameObject* winner = nullptr;
  for (GameObject* o : usedSnakes) {
    Snake* bot = o->GetComponent<Snake>();
    // A bot fading out has died: it is only still listed until its fade ends.
    if (bot && !bot->dieing && bot->points > best) {
      winner = o;
      best = bot->points;
    }
  }
  if (!winner) {
    PlayerWonDuel();
    isPlayerDead = true;
  } else {
    Log::DebugLine("Inside else decision");
  }
  // The match clears the arena (all bots, or all but the winner) and, if lost, ends the duel.
  MatchTerms::Publish(DuelTimeUp{winner});
}

}  // namespace wl
