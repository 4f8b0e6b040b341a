/*
 * Runs the arena's population as a chain of named coroutines: ImposeDelay resets the list and
 * waits for the pool, spawnSnakePopulation plays the waves, and checkSpawnSnake then tops up
 * without end. Snakes enter allSnakes through AddSnake, and the scoreboard, the crown and the room
 * check all read that list. UpdateScoreBoard ranks names rather than snakes, and a change of the
 * top name is what moves the crown. The duel functions stand apart, setting corner positions and
 * asking the pool for its bots.
 */
#include "population/population.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/text.h"
#include "population/player_name.h"
#include "population/population_events.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl {

constinit thread_local Population* Population::instance = nullptr;

namespace {

// A spawn place is drawn until one lies far enough from the player. A protected zone that
// covers the whole arena (a tuning mistake) would never let the draw end, so it gives up
// after this many tries and takes the last place drawn.
constexpr int kMaxSpawnPlaceDraws = 10000;

constexpr float kSpawnInterval = 0.5f;

}  // namespace

std::vector<std::string> Population::DefaultNames() {
  return {"I should study",
          "Lol",
          "Pop",
          "Your mooom",
          "eater eatest",
          "nom nom nom",
          "longer",
          "lilli",
          "areum",
          "kom",
          "nuna",
          "ophidiophobia",
          "viper",
          "anaconda",
          "remember me?",
          "ignore me !!",
          "YOUR KING",
          "Eat Me",
          "What\u2019s this?",
          "smile more",
          "cari",
          "beea",
          "Im lost",
          "undeath",
          "fluffy",
          "eat him",
          "boom",
          "(*_*)",
          "Help! I\u2019m Lost!",
          "I\u2019m Doomed",
          "((^\u25BD^))",
          "AlaskanBullWorm",
          "Ion lee",
          "babayaga",
          "babushka",
          "antonio demaciado",
          "lodesea",
          "playas",
          "the D",
          "I m batman!",
          "your bla bla",
          "jsjsjsjs"};
}

int32_t Population::SpawnPoints(snakeType type) {
  switch (type) {
    case snakeType::superbig: return 25000;
    case snakeType::reallybig: return 6000;
    case snakeType::big: return 4000;
    case snakeType::medium: return Random::Range(1000, 2000);
    case snakeType::small: break;
  }
  // Small snakes leave the switch by break and share this return with any value the switch does
  // not name.
  return Random::Range(150, 500);
}

void Population::Awake() {
  instance = this;
  Arena::SetCurrent(this);
  SnakeRoster::SetCurrent(this);
}

void Population::OnDestroy() {
  // Each pointer is cleared only while it still names this object, so a Population that has taken
  // over in its own Awake stays current.
  if (instance == this) instance = nullptr;
  if (Arena::Current() == this) Arena::SetCurrent(nullptr);
  if (SnakeRoster::Current() == this) SnakeRoster::SetCurrent(nullptr);
}

void Population::Start() {
  SetDuelPositions();
  // Numbering starts here and Initialize does not restart it, so the see-through and maskless
  // looks go to the first computer snakes spawned after Start.
  snakeCounter = 1.0f;
  const float poolSize =
      SnakeManager::instance != nullptr ? static_cast<float>(SnakeManager::instance->totalSnakes) : 0.0f;
  // Left unrounded, unlike noMaskCount: 25 percent of a pool of 30 gives 7.5 here, which marks
  // spawns 1 to 7, while noMaskCount rounds to 8 and marks 1 to 8.
  transparentCount = transparentPercent / 100.0f * poolSize;
  noMaskCount = Mathf::Round(noMaskPercent / 100.0f * poolSize);
  StartCoroutine("ImposeDelay", ImposeDelay());
}

void Population::Initialize() {
  // Stopping a wait already under way keeps repeated calls from leaving two of them running, each
  // of which would reset the list and start the waves.
  StopCoroutine("ImposeDelay");
  StartCoroutine("ImposeDelay", ImposeDelay());
}

Snake* Population::PlayerSnake() const {
  const MatchTerms* terms = MatchTerms::Bound();
  GameObject* playerSnake = terms != nullptr ? terms->PlayerSnake() : nullptr;
  return playerSnake != nullptr ? playerSnake->GetComponent<Snake>() : nullptr;
}

bool Population::HasRoom() const { return static_cast<int32_t>(allSnakes.size()) < MaxPopulation; }

Routine Population::ImposeDelay() {
  co_await WaitSeconds(kSpawnInterval);
  tempNames = defaultNames;
  allSnakes = std::vector<Snake*>();
  // A match that started during the wait keeps its player listed: otherwise the player would
  // be missing from the ranking (and from the crown) until the waves are over.
  if (MatchTerms::BoundPlayerActive()) {
    // The player keeps the name already on the snake; checkSpawnSnake, which lists a player who
    // arrives later, reads the stored name instead.
    if (Snake* player = PlayerSnake()) AddSnake(player, player->snakeName);
  }
  for (;;) {
    SnakeManager* pool = SnakeManager::instance;
    // Waits until every pooled snake is idle again, so the waves start with the whole pool at
    // hand. The pool is looked up anew each frame because it may not exist yet.
    if (pool != nullptr && static_cast<int32_t>(pool->notUsedSnakes.size()) == pool->totalSnakes) break;
    co_await NextFrame();
  }
  while (SnakeManager::instance == nullptr || !SnakeManager::instance->isLoaded) co_await NextFrame();
  SpawnPopulation();
}

void Population::SpawnPopulation() {
  // Both spawners are stopped before the waves begin; a top-up left running would fill the room
  // with small snakes while the big ones are still being spawned.
  StopCoroutine("checkSpawnSnake");
  StopCoroutine("spawnSnakePopulation");
  StartCoroutine("spawnSnakePopulation", spawnSnakePopulation());
}

Routine Population::spawnSnakePopulation() {
  const std::pair<snakeType, int32_t> waves[] = {{snakeType::superbig, superbig},
                                                 {snakeType::reallybig, reallybig},
                                                 {snakeType::big, big},
                                                 {snakeType::medium, medium},
                                                 {snakeType::small, small}};
  int32_t spawnedThisTick = 0;
  for (const auto& [type, count] : waves) {
    for (int32_t i = 0; i < count; ++i) {
      // Once the list is full, nothing below is reached and the coroutine no longer waits, so the
      // remaining waves run out in this same step and the top-up starts at once.
      if (!HasRoom()) continue;
      SpawnSnake(SpawnPoints(type), type);
      // The count carries over from wave to wave. With spawnsPerInterval 3, superbig 2 and
      // reallybig 4, the first tick spawns two superbig and one reallybig, the second the other
      // three. A setting of 0 or less behaves like 1.
      if (++spawnedThisTick < spawnsPerInterval) continue;
      spawnedThisTick = 0;
      co_await WaitSeconds(kSpawnInterval);
    }
  }
  StartCoroutine("checkSpawnSnake", checkSpawnSnake());
}

Routine Population::checkSpawnSnake() {
  for (;;) {
    // The number of tries is bounded as well as the room, because SpawnSnake adds nothing when the
    // pool has no idle snake and room alone would then never run out.
    for (int32_t i = 0; i < std::max<int32_t>(1, spawnsPerInterval) && HasRoom(); ++i) {
      SpawnSnake(SpawnPoints(snakeType::small), snakeType::small);
    }
    Snake* player = PlayerSnake();
    // Only a player in play is listed: a dead or parked player's snake would otherwise be
    // ranked (and crowned, starting its time first) behind the game-over screen and the menu.
    const bool playerInPlay = MatchTerms::BoundPlayerActive();
    if (player != nullptr && playerInPlay && std::find(allSnakes.begin(), allSnakes.end(), player) == allSnakes.end()) {
      AddSnake(player, StoredPlayerName("You"));
    }
    co_await WaitSeconds(kSpawnInterval);
  }
}

void Population::SpawnSnake(int32_t points, snakeType type) {
  if (!HasRoom()) return;
  SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr) return;
  GameObject* object = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  if (object == nullptr) return;  // the pool has no idle snake; it said so
  Snake* snake = object->GetComponent<Snake>();
  if (snake == nullptr) {
    Log::Error("Population: a pooled snake has no Snake component");
    return;
  }
  snake->val = type;
  if (snakeCounter <= noMaskCount) snake->hasNoMask = true;
  snake->points = points;
  snake->isPlayer = false;
  if (snake->snakeHead != nullptr) snake->snakeHead->IsPlayer = false;
  if (snakeCounter <= transparentCount) snake->isTransparent = true;
  snakeCounter += 1.0f;

  // The snake keeps the height it was given by the pool; the draw below picks only the ground
  // position, with the circle's y becoming the world's z.
  const float height = object->transform()->position().y;
  Vector3 candidate;
  int draws = 0;
  do {
    const Vector2 p = Random::insideUnitCircle() * spawnCircleLenght;
    candidate = {p.x, height, p.y};
    if (++draws == kMaxSpawnPlaceDraws) {
      Log::Error("Population: no spawn place away from the player found; the protected zone covers the arena");
      break;
    }
  } while (IsSpawnNearPlayer(candidate));
  snake->SetPosition(candidate);
  AddSnake(snake, GetRandomName());
}

bool Population::IsSpawnNearPlayer(Vector3 spawnPoint) const {
  // With no active player there is nobody to protect, so the first place drawn is taken.
  if (!MatchTerms::BoundPlayerActive()) return false;
  if (Snake::player == nullptr) return false;
  return Vector3::Distance(spawnPoint, Snake::player->transform()->position()) < minimalSpawnDistanceToPlayer;
}

std::string Population::GetRandomName() {
  // A name is not drawn again until the list is used up, but after a refill it may match a snake
  // still in play. UpdateScoreBoard therefore has to cope with shared names.
  if (tempNames.empty()) tempNames = defaultNames;
  if (tempNames.empty()) return std::string();  // the scene left the name list empty
  const int index = Random::Range(0, static_cast<int>(tempNames.size()));
  std::string name = std::move(tempNames[static_cast<size_t>(index)]);
  tempNames.erase(tempNames.begin() + index);
  return name;
}

void Population::AddSnake(Snake* snake, const std::string& name) {
  if (snake == nullptr) return;
  snake->snakeName = name;
  allSnakes.push_back(snake);
}

bool Population::Lists(const Snake* snake) const {
  return std::find(allSnakes.begin(), allSnakes.end(), snake) != allSnakes.end();
}

void Population::RemoveSnake(Snake* snake) {
  auto it = std::find(allSnakes.begin(), allSnakes.end(), snake);
  if (it != allSnakes.end()) allSnakes.erase(it);
}

Snake* Population::SpawnRemoteSnake(const std::string& name, float posx, float posy, int32_t points) {
  if (!HasRoom()) {
    for (Snake* s : allSnakes) {
      if (s != nullptr && !s->isPlayer) {
        // This erases from the vector the loop is walking, which invalidates its iterators, so the
        // break below must come before another step. The snake is off the list before the event
        // goes out, so handlers no longer find it there.
        RemoveSnake(s);
        // The match takes it out of play.
        MatchTerms::Publish(SnakeCrowdedOut{s});
        break;
      }
    }
  }
  SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr) return nullptr;
  GameObject* object = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  if (object == nullptr) return nullptr;
  Snake* snake = object->GetComponent<Snake>();
  if (snake == nullptr) return nullptr;
  snake->points = points;
  snake->isPlayer = false;
  if (snake->snakeHead != nullptr) snake->snakeHead->IsPlayer = false;
  // The two coordinates are ground positions: posy is the world's z, and the height stays as the
  // pool set it. No distance to the player is checked here, unlike in SpawnSnake.
  snake->SetPosition({posx, object->transform()->position().y, posy});
  AddSnake(snake, name);
  return snake;
}

void Population::StopAllRoutines() { StopAllCoroutines(); }

void Population::StopSnakeLoading() { StopAllCoroutines(); }

// Stops the waves and the top-up but not a pending ImposeDelay, which would start them again when
// its wait ends; StopAllRoutines and StopSnakeLoading end that too.
void Population::StopAllSnakeIncrease() {
  StopCoroutine("checkSpawnSnake");
  StopCoroutine("spawnSnakePopulation");
}

void Population::DestroyAllSnakes() {
  // Switches the snakes off without editing allSnakes itself; ImposeDelay later replaces the list.
  // Nothing that runs on deactivation may add to or remove from the list while this loop walks it.
  for (Snake* s : allSnakes) {
    if (s != nullptr) s->gameObject()->SetActive(false);
  }
}

// ---- scoreboard and crown ----

void Population::FixedUpdate() {
  if (allSnakes.empty()) return;
  if (updateScoreFrequency % 10 == 0) UpdateScoreBoard();
  // Wraps to the same phase of ten instead of overflowing after years of play.
  updateScoreFrequency = updateScoreFrequency == std::numeric_limits<int32_t>::max() - 7 ? 0 : updateScoreFrequency + 1;
}

void Population::UpdateScoreBoard() {
  const bool duel = MatchTerms::BoundDuelModeOn();
  // With five or fewer snakes outside the duel, the board, the stored ranking and the crown all
  // stay as they were last set.
  if (allSnakes.size() <= 5 && !duel) return;

  // One entry per name: the first snake in the list with a name stands for all of them.
  std::vector<std::pair<std::string, int32_t>> ranking;
  ranking.reserve(allSnakes.size());
  for (const Snake* s : allSnakes) {
    if (s == nullptr) continue;
    const bool known =
        std::any_of(ranking.begin(), ranking.end(), [&](const auto& entry) { return entry.first == s->snakeName; });
    if (!known) ranking.emplace_back(s->snakeName, s->points);
  }
  // Ascending order puts the leader last, which is why the rows below and RankOf read from the
  // end. Among equal points the order of joining is kept, so the snake that joined later ranks
  // higher: A and B both on 500, in that order, show B first.
  std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  lastRanking_ = ranking;

  const std::vector<Text*>& names = duel ? nameTextDuel : nameText;
  const std::vector<Text*>& scores = duel ? scoreTextDuel : scoreText;
  const size_t rows = names.size();
  const size_t entries = ranking.size();
  if (rows >= 1 && entries >= 1) {
    // With 3 entries and 5 rows, row 0 takes entry 2, row 2 takes entry 0, and rows 3 and 4 are
    // emptied by the second loop.
    for (size_t i = 0; i < rows && i < entries; ++i) {
      const auto& entry = ranking[entries - 1 - i];
      // The crown follows the first row of the board, so a board without rows leaves topperName
      // alone.
      if (i == 0) topperName = entry.first;
      if (names[i] != nullptr) names[i]->text = entry.first;
      if (i < scores.size() && scores[i] != nullptr) scores[i]->text = std::to_string(entry.second);
    }
    // Rows nobody holds any more are emptied: left as they were, they would show snakes that
    // have gone as live, and rank them above a player with more points.
    for (size_t i = entries; i < rows; ++i) {
      if (names[i] != nullptr) names[i]->text.clear();
      if (i < scores.size() && scores[i] != nullptr) scores[i]->text.clear();
    }
  }
  // Crowns are handed out again only when the top name changes. UpdateCrownedSnake copies the new
  // name into lastTopperName, which makes the two equal until another name leads.
  if (lastTopperName != topperName) UpdateCrownedSnake(allSnakes, topperName);
}

int Population::RankOf(const std::string& name, int32_t* points) const {
  for (size_t i = lastRanking_.size(); i-- > 0;) {
    if (lastRanking_[i].first != name) continue;
    if (points != nullptr) *points = lastRanking_[i].second;
    // The list is ascending, so in a ranking of 4 the name at index 3 is first (4 - 3) and the one
    // at index 0 is fourth. When the name is not found, points is left unwritten.
    return static_cast<int>(lastRanking_.size() - i);
  }
  return 0;
}

void Population::UpdateCrownedSnake(const std::vector<Snake*>& activeSnakesInScene, const std::string& topperName) {
  std::string leader = topperName;  // may be this->topperName itself
  // When UpdateScoreBoard calls, topperName already holds the new leader, so both names end up
  // equal. Called with some other name, the old one is kept here, the two differ, and the next
  // full refresh of the board applies the crown again.
  lastTopperName = this->topperName;
  this->topperName = std::move(leader);
  for (Snake* s : activeSnakesInScene) {
    // Crowns go by name, so all snakes in the list that share the leader's name receive one, and
    // the rest lose theirs.
    if (s != nullptr) s->SetCrown(s->snakeName == this->topperName);
  }
}

// ---- duel ----

void Population::SetDuelPositions() {
  Camera* camera = Camera::main();
  if (camera == nullptr) return;  // no arena camera (a bare test scene): the duel has no corners yet
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const Vector3 o = duelScreenOffset();
  // The corners run from bottom left to bottom right, top right and top left, and a positive
  // offset moves each one inwards. An offset of x 2, z 3 shifts them by (2, 3), (-2, 3), (-2, -3)
  // and (2, -3). They hold for the camera and screen size at the time of the call, so a change in
  // either needs another call.
  duelPlayer_position = camera->ScreenToWorldPoint({0, 0, 0}) + o;
  duelBot1_position = camera->ScreenToWorldPoint({w, 0, 0}) - Vector3{o.x, 0, -o.z};
  duelBot2_position = camera->ScreenToWorldPoint({w, h, 0}) - o;
  duelBot3_position = camera->ScreenToWorldPoint({0, h, 0}) + Vector3{o.x, 0, -o.z};
  duelPlayer_position.y = 0;
  duelBot1_position.y = 0;
  duelBot2_position.y = 0;
  duelBot3_position.y = 0;
}

Vector3 Population::duelScreenOffset() const {
  const MatchTerms* terms = MatchTerms::Bound();
  return terms != nullptr ? terms->duelScreenOffset : Vector3::zero();
}

void Population::AddSnakesDuel() {
  SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr) return;
  // Only empties the list; the call itself neither deactivates the snakes that were in it nor
  // moves them to notUsedSnakes, the list ImposeDelay waits on.
  pool->usedSnakes.clear();
  pool->InstantiateForDuel(0);
  pool->InstantiateForDuel(1);
  pool->InstantiateForDuel(2);
}

}  // namespace wl
