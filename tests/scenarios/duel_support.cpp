/*
 * Drives a duel from the menu and checks the lists and match state around it, reading the
 * SnakeManager, GameManager and Population singletons, so a Scenario has to exist before any call.
 * A set from PooledSnakes, taken earlier, is handed to ExpectNormalMatchWhole, which compares it
 * with the pool, starts a normal match and runs ExpectListsConsistent on it. A failed ASSERT in
 * these helpers returns only from the helper itself, and the calling test goes on.
 */
#include "scenarios/duel_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl::duel {
namespace {

// The set drops repeated pointers, so {a, b, a} gives 2 against 3 and fails; an empty list passes.
template <class T>
bool Unique(const std::vector<T*>& list) {
  std::set<const T*> seen(list.begin(), list.end());
  return seen.size() == list.size();
}

// Counts the body pieces hanging under a snake's root, shown or not.
int PiecesUnder(const Transform* t) {
  int n = 0;
  for (const Transform* child : t->children()) {
    if (child->gameObject()->GetComponent<Piece>() != nullptr) ++n;
    // Descends through children without a Piece too, so a piece at any depth counts. The root
    // passed in is not tested itself.
    n += PiecesUnder(child);
  }
  return n;
}

}  // namespace

// Null counts as off, and so does an active object under an inactive parent.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

bool StartAndRun(Scenario& s) {
  s.objects().duelButton->onClick.Invoke();
  // Allows 720 frames, 12 s at 60 frames a second. The caller has to check the result, as nothing
  // is asserted here.
  return s.StepUntil([] { return SnakeManager::instance->isDuelOn; }, 60 * 12);
}

std::vector<Snake*> Bots() {
  std::vector<Snake*> bots;
  for (GameObject* o : SnakeManager::instance->usedSnakes) bots.push_back(o->GetComponent<Snake>());
  return bots;
}

std::set<const GameObject*> PooledSnakes() {
  const SnakeManager* pool = SnakeManager::instance;
  // Joins both lists because a snake moves between them as it enters and leaves play; as a set of
  // addresses the result does not depend on which list holds it.
  std::set<const GameObject*> pooled(pool->notUsedSnakes.begin(), pool->notUsedSnakes.end());
  pooled.insert(pool->usedSnakes.begin(), pool->usedSnakes.end());
  return pooled;
}

void ExpectListsConsistent(Scenario& s, const std::string& when) {
  SCOPED_TRACE(when);
  // Collected from the scene, inactive snakes included, since idle ones are inactive. List entries
  // are matched against it by address alone, without reading through them.
  std::set<const Snake*> live;
  for (const Snake* snake : s.scene().FindObjectsOfType<Snake>(true)) live.insert(snake);
  auto isLive = [&](const GameObject* o) {
    return std::any_of(live.begin(), live.end(), [o](const Snake* snake) { return snake->gameObject() == o; });
  };
  const SnakeManager* pool = SnakeManager::instance;
  const GameObject* player = GameManager::instance->playerSnake;
  EXPECT_TRUE(Unique(pool->usedSnakes)) << "a snake in use is listed twice";
  EXPECT_TRUE(Unique(pool->notUsedSnakes)) << "an idle snake is listed twice";
  EXPECT_LE(pool->notUsedSnakes.size(), static_cast<size_t>(SnakeManager::kMaxIdleSnakes + 3));
  for (const GameObject* o : pool->usedSnakes) {
    // Has to stop the helper: the lines below read through the pointer, which must not happen for
    // a snake that is gone.
    ASSERT_TRUE(isLive(o)) << "usedSnakes names a snake that is gone";
    EXPECT_TRUE(o->activeSelf()) << o->name << " is in use but inactive";
    EXPECT_NE(o, player);
    // Looking from this side is enough to find any overlap between the two lists.
    EXPECT_EQ(std::count(pool->notUsedSnakes.begin(), pool->notUsedSnakes.end(), o), 0) << "in use and idle";
  }
  for (const GameObject* o : pool->notUsedSnakes) {
    ASSERT_TRUE(isLive(o)) << "notUsedSnakes names a snake that is gone";
    EXPECT_FALSE(o->activeSelf()) << o->name << " is idle but active";
    EXPECT_NE(o, player);
  }
  const std::vector<Snake*>& all = Population::instance->allSnakes;
  EXPECT_TRUE(Unique(all)) << "a snake is listed twice in the population";
  for (const Snake* snake : all) ASSERT_EQ(live.count(snake), 1u) << "allSnakes names a snake that is gone";
  const Snake* playerSnake = player->GetComponent<Snake>();
  // Pieces left from an earlier life would still hang under the root without being in snakePieces,
  // making the first count the larger one.
  EXPECT_EQ(PiecesUnder(player->transform()), static_cast<int>(playerSnake->snakePieces.size()))
      << "body pieces left under the player's snake";
}

void ExpectNormalMatchWhole(Scenario& s, const std::set<const GameObject*>& pooled, const std::string& when) {
  SCOPED_TRACE(when);
  GameManager* gm = GameManager::instance;
  const SnakeManager* pool = SnakeManager::instance;
  const Population* population = Population::instance;
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas) && !On(gm->loadingGUI); }, 60 * 10));
  EXPECT_FALSE(gm->isDuelModeOn);
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_EQ(gm->lastSnakePoints, 0) << "after a duel the next snake enters with 0 (raised to its start)";
  // The arena fills up again behind the menu.
  ASSERT_TRUE(
      s.StepUntil([&] { return static_cast<int>(population->allSnakes.size()) >= population->MaxPopulation; }, 60 * 30))
      << "the population is not topped up: " << population->allSnakes.size();
  // Compared as whole sets, so a lost snake and an extra one both fail, while a snake that merely
  // changed lists does not.
  std::set<const GameObject*> now(pool->notUsedSnakes.begin(), pool->notUsedSnakes.end());
  now.insert(pool->usedSnakes.begin(), pool->usedSnakes.end());
  EXPECT_EQ(now, pooled) << "the pool no longer holds exactly the snakes it made";

  gm->OnPlayButton();
  Snake* player = Snake::player;
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_FALSE(player->isDuelOn);
  // The points are compared with the starting points only once the snake reports itself loaded.
  ASSERT_TRUE(s.StepUntil([&] { return player->isLoaded; }, 60));
  EXPECT_EQ(player->points, player->startingPoints);
  ExpectListsConsistent(s, when + ", normal match");
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), player), 1);
  std::set<const GameObject*> listed;
  for (const Snake* snake : population->allSnakes) {
    // The player is left out because the pool's lists never name it; the remaining sets must match
    // in both directions.
    if (snake != player) listed.insert(snake->gameObject());
  }
  EXPECT_EQ(listed, std::set<const GameObject*>(pool->usedSnakes.begin(), pool->usedSnakes.end()))
      << "the population and the pool disagree on the computer snakes in play";
}

}  // namespace wl::duel
