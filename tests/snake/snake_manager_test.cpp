/*
 * Tests the snake pool, which makes its snakes over several frames, hands them out, takes them
 * back and creates and removes body pieces. The fixture builds one scene with a pool of plain
 * named objects, and Load steps it until isLoaded is set. From there most tests compare the names
 * in notUsedSnakes and usedSnakes, because the order of the idle list decides which snake is
 * handed out next. Work that the pool spreads over time is checked frame by frame. Tests that only
 * need pieces build a pool of zero snakes and skip Load.
 */
#include "snake/snake_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "scene/templates.h"
#include "scene/tuning.h"
#include "snake/piece.h"
#include "snake/snake.h"

namespace wl {
namespace {

// Collects the lines written at error level while it lives.
class ErrorLines {
 public:
  ErrorLines() {
    // The callback holds this, so the listener has to be removed before the object goes, which the
    // destructor does through id_. Each line arrives as a string_view and is copied into a string,
    // since the view need not outlive the call.
    id_ = Log::AddListener([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) lines.emplace_back(line);
    });
  }
  ~ErrorLines() { Log::RemoveListener(id_); }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

// A pool whose snakes are bare named objects: what the pool does with its lists does not
// depend on what a snake is made of.
class SnakePoolTest : public ::testing::Test {
 protected:
  // The pool's fields are filled in after AddComponent but inside the Build callback, so they are
  // in place before the pool wakes and makes its first snake. A budget of 0 gives one snake a
  // frame. The menu and the look board start inactive, so a test can see the pool switch them on.
  SnakeManager* BuildPool(int totalSnakes, float frameBudgetSeconds = 0.0f) {
    scene.Build([&] {
      loadingUI = scene.CreateGameObject("LoadingUI");
      menuUI = scene.CreateGameObject("MenuUI");
      menuUI->SetActive(false);
      lnf = scene.CreateGameObject("LooknFeelBoard");
      lnf->SetActive(false);
      GameObject* o = scene.CreateGameObject("SnakeManager");
      pool = o->AddComponent<SnakeManager>();
      pool->totalSnakes = totalSnakes;
      pool->frameBudgetSeconds = frameBudgetSeconds;
      pool->snakePlayerPrefab = [this](Scene& s) {
        // Making a snake takes `snakeCost` on the test's clock.
        if (clock != nullptr) clock->AdvanceSeconds(snakeCost);
        return s.CreateGameObject("snake" + std::to_string(made++));
      };
      pool->piecePrefab = MakePieceTemplate(Tuning{});
      pool->menuUI = menuUI;
      pool->loadingUI = loadingUI;
      pool->lnf = lnf;
    });
    return pool;
  }
  // Preloads and waits out the second after the last snake.
  void Load() {
    // The limit turns a pool that never loads into a failure instead of an endless loop. The
    // largest pool, 35 snakes at one a frame, needs 34 frames after waking and about 61 more for
    // the wait, well under 200.
    for (int i = 0; i < 200 && !pool->isLoaded; ++i) Frame();
    ASSERT_TRUE(pool->isLoaded);
  }
  void Frame() { scene.Frame(1.0f / 60.0f); }
  static std::vector<std::string> Names(const std::vector<GameObject*>& list) {
    std::vector<std::string> out;
    for (GameObject* o : list) out.push_back(o->name);
    return out;
  }

  // While this is null, making a snake takes no time and snakeCost is ignored.
  ManualClock* clock = nullptr;  // installed by the test, if any
  double snakeCost = 0.0;
  Scene scene;
  SnakeManager* pool = nullptr;
  GameObject* loadingUI = nullptr;
  GameObject* menuUI = nullptr;
  GameObject* lnf = nullptr;
  // Numbers the snakes as they are made, so a name also tells the order: snake2 was the third. It
  // doubles as the total made by the shared prefab function.
  int made = 0;
};

TEST_F(SnakePoolTest, PreloadMakesOneSnakePerFrameAndIsLoadedOneSecondAfterTheLast) {
  BuildPool(5);
  EXPECT_EQ(SnakeManager::instance, pool);
  // The first snake is made as the pool wakes, then one more at the end of every frame.
  ASSERT_EQ(pool->notUsedSnakes.size(), 1u);
  for (int frame = 1; frame <= 4; ++frame) {
    Frame();
    EXPECT_EQ(pool->notUsedSnakes.size(), static_cast<size_t>(frame + 1)) << "frame " << frame;
  }
  for (GameObject* o : pool->notUsedSnakes) EXPECT_FALSE(o->activeSelf()) << o->name;
  EXPECT_EQ(Names(pool->notUsedSnakes), (std::vector<std::string>{"snake0", "snake1", "snake2", "snake3", "snake4"}));
  EXPECT_TRUE(pool->usedSnakes.empty());

  // The last snake came at the end of frame 4; the second's wait starts at the end of frame 5.
  for (int frame = 5; frame <= 63; ++frame) {
    Frame();
    ASSERT_FALSE(pool->isLoaded) << "loaded early, at frame " << frame;
  }
  // Sixty frames counted from the end of frame 5 end near frame 65. Summed steps of 1/60 s may
  // land just beside one full second, so the test asks for nothing between frame 63, still
  // waiting, and frame 66, loaded.
  Frame();
  Frame();
  Frame();
  EXPECT_TRUE(pool->isLoaded);
  EXPECT_EQ(made, 5);
}

// Making the pool within a frame budget, counted on the installed clock: as many snakes a
// frame as fit (at least one however slow each is), the menu's rule unchanged.
struct BudgetCase {
  const char* name;
  double snakeCost;          // seconds on the clock per snake made
  std::vector<size_t> made;  // snakes made after waking and after each frame, until all are
};

class SnakePoolBudgetTest : public SnakePoolTest, public ::testing::WithParamInterface<BudgetCase> {
 protected:
  SnakePoolBudgetTest() { Clock::Install(&testClock); }
  // Takes the clock out while testClock still exists. The base fixture's scene is destroyed after
  // testClock, so the installed pointer must be gone by then.
  ~SnakePoolBudgetTest() override { Clock::Install(nullptr); }
  ManualClock testClock;
};

TEST_P(SnakePoolBudgetTest, EachFrameMakesAsManySnakesAsItsBudgetHoldsAndAtLeastOne) {
  const BudgetCase c = GetParam();
  clock = &testClock;
  snakeCost = c.snakeCost;
  BuildPool(10, 0.008f);
  // The first entry is what waking alone made, before a frame has run. The cap of 20 entries in
  // the loop below ends the test if the pool stops making snakes.
  std::vector<size_t> seen{pool->notUsedSnakes.size()};
  while (seen.back() < 10 && seen.size() < 20) {
    Frame();
    seen.push_back(pool->notUsedSnakes.size());
  }
  EXPECT_EQ(seen, c.made);
  EXPECT_EQ(Names(pool->notUsedSnakes).back(), "snake9") << "in the order made";
  EXPECT_FALSE(pool->isLoaded) << "the second's wait still follows the last snake";
  Load();
  EXPECT_EQ(made, 10);
  EXPECT_TRUE(pool->usedSnakes.empty());
}

// With the budget of 0.008 s, another snake is started while the time already spent is below it,
// so the last one may run over. At 0.003 s each, two snakes have used 0.006 s, a third is started
// and ends at 0.009 s, giving 3, 6, 9 and then the last one. At 0.002 s the fourth reaches 0.008 s
// and no fifth is started. At 0.020 s the first already uses up the frame.
INSTANTIATE_TEST_SUITE_P(
    SnakeCosts, SnakePoolBudgetTest,
    ::testing::Values(BudgetCase{"FreeSnakesAllAtOnce", 0.0, {10}},
                      BudgetCase{"TwoMillisecondsFourAFrame", 0.002, {4, 8, 10}},
                      BudgetCase{"ThreeMillisecondsThreeAFrame", 0.003, {3, 6, 9, 10}},
                      BudgetCase{"SlowerThanTheBudgetOneAFrame", 0.020, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const ::testing::TestParamInfo<BudgetCase>& info) { return info.param.name; });

struct MenuCase {
  int totalSnakes;
  int inPlayBeforeMenu;
};

class SnakePoolMenuTest : public SnakePoolTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SnakePoolMenuTest, MenuWaitsForTotalLessThirtySnakesInPlay) {
  const MenuCase c = GetParam();
  BuildPool(c.totalSnakes);
  Load();
  // The frame comes before the take, so the pool gets a look at exactly `taken` snakes in play and
  // must still hold the menu back. The frame after the loop shows it the full number.
  for (int taken = 0; taken < c.inPlayBeforeMenu; ++taken) {
    Frame();
    EXPECT_FALSE(menuUI->activeSelf()) << taken << " snakes in play";
    EXPECT_TRUE(loadingUI->activeSelf());
    ASSERT_NE(pool->InstantiateSnake(Vector3::zero(), Quaternion::identity()), nullptr);
  }
  Frame();
  EXPECT_TRUE(menuUI->activeSelf());
  EXPECT_TRUE(lnf->activeSelf());
  EXPECT_FALSE(loadingUI->activeSelf());
}

// The number needed is the total less 30, and not below zero: 33 gives 3 and 35 gives 5, while 10
// and 30 need none.
INSTANTIATE_TEST_SUITE_P(PoolSizes, SnakePoolMenuTest,
                         ::testing::Values(MenuCase{10, 0}, MenuCase{30, 0}, MenuCase{33, 3}, MenuCase{35, 5}));

// The idle list works as a queue: snakes are taken from its front and returned to its back. With
// snake0 to snake2 out, snake3 and snake4 remain. Returning b and then a appends snake1 and
// snake0, and the next four takes follow that order.
TEST_F(SnakePoolTest, TakingAndReturningKeepsTheIdleOrder) {
  BuildPool(5);
  Load();
  GameObject* a = pool->InstantiateSnake({3, 0, 4}, Quaternion::Euler(0, 90, 0));
  GameObject* b = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  GameObject* c = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(Names({a, b, c}), (std::vector<std::string>{"snake0", "snake1", "snake2"}));
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->position(), Vector3(3, 0, 4));
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(Names(pool->usedSnakes), (std::vector<std::string>{"snake0", "snake1", "snake2"}));

  pool->DestroySnake(b);
  pool->DestroySnake(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Names(pool->usedSnakes), (std::vector<std::string>{"snake2"}));
  EXPECT_EQ(Names(pool->notUsedSnakes), (std::vector<std::string>{"snake3", "snake4", "snake1", "snake0"}));

  std::vector<GameObject*> next;
  for (int i = 0; i < 4; ++i) next.push_back(pool->InstantiateSnake(Vector3::zero(), Quaternion::identity()));
  EXPECT_EQ(Names(next), (std::vector<std::string>{"snake3", "snake4", "snake1", "snake0"}));
}

TEST_F(SnakePoolTest, TakingFromAnEmptyIdleListFailsWithAnErrorAndChangesNothing) {
  BuildPool(2);
  Load();
  pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  const std::vector<GameObject*> used = pool->usedSnakes;
  // Listens only from here on, so the one line counted below belongs to the failed take and not to
  // loading.
  ErrorLines errors;
  EXPECT_EQ(pool->InstantiateSnake({1, 0, 1}, Quaternion::identity()), nullptr);
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(pool->usedSnakes, used);
  EXPECT_TRUE(pool->notUsedSnakes.empty());
  for (GameObject* o : used) EXPECT_EQ(o->transform()->position(), Vector3::zero());
}

// A snake listed twice could be handed out twice, as two snakes sharing one object. The second
// return finds it idle already and leaves both the list and its order alone.
TEST_F(SnakePoolTest, ReturningASnakeTwiceListsItOnce) {
  BuildPool(3);
  Load();
  GameObject* a = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  pool->DestroySnake(a);
  pool->DestroySnake(a);
  EXPECT_EQ(Names(pool->notUsedSnakes), (std::vector<std::string>{"snake1", "snake2", "snake0"}));
}

TEST_F(SnakePoolTest, IdleListAboveThirtyFiveLosesItsLastSnakeOnePerFrame) {
  BuildPool(35);
  Load();
  std::vector<GameObject*> extra;
  // These objects were not made by the pool, yet DestroySnake accepts them and adds them to the
  // idle list: 35 + 3 = 38.
  scene.Build([&] {
    for (int i = 0; i < 3; ++i) extra.push_back(scene.CreateGameObject("bot" + std::to_string(i)));
  });
  for (GameObject* bot : extra) pool->DestroySnake(bot);
  ASSERT_EQ(pool->notUsedSnakes.size(), 38u);
  // The repeated 35 shows that the trimming stops at the limit.
  const std::vector<size_t> expected = {37, 36, 35, 35};
  for (size_t want : expected) {
    Frame();
    EXPECT_EQ(pool->notUsedSnakes.size(), want);
  }
  // The dropped ones are the last entries and stay inactive.
  EXPECT_EQ(pool->notUsedSnakes.back()->name, "snake34");
  for (GameObject* bot : extra) EXPECT_FALSE(bot->activeSelf());
}

// The limit is applied before any snake is made and is written back to totalSnakes, so no surplus
// snakes are created and then dropped.
TEST_F(SnakePoolTest, APoolAboveThirtyFiveIsCutToThirtyFive) {
  BuildPool(40);
  Load();
  EXPECT_EQ(pool->totalSnakes, 35);
  EXPECT_EQ(pool->notUsedSnakes.size(), 35u);
  EXPECT_EQ(made, 35);
}

TEST_F(SnakePoolTest, ASecondPoolRemovesItselfAndTheFirstKeepsWorking) {
  BuildPool(3);
  SnakeManager* second = nullptr;
  scene.Build([&] {
    GameObject* o = scene.CreateGameObject("SnakeManager2");
    second = o->AddComponent<SnakeManager>();
    second->totalSnakes = 3;
    // Both pools share the prefab function and so its counter. If the second pool made even one
    // snake, `made` would end above 3.
    second->snakePlayerPrefab = pool->snakePlayerPrefab;
  });
  EXPECT_EQ(SnakeManager::instance, pool);
  EXPECT_EQ(scene.Find("SnakeManager2"), nullptr);
  Load();
  EXPECT_EQ(made, 3);
  EXPECT_EQ(SnakeManager::instance, pool);
}

TEST_F(SnakePoolTest, InstantiatePieceMakesAnUnlinkedSnakeTaggedPiece) {
  BuildPool(0);
  Piece* piece = pool->InstantiatePiece({2, 0, -5}, Quaternion::Euler(0, 45, 0));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->gameObject()->tag, "Snake");
  EXPECT_EQ(piece->transform()->position(), Vector3(2, 0, -5));
  EXPECT_NEAR(piece->transform()->eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(piece->reference, nullptr);
  EXPECT_EQ(piece->transform()->parent(), nullptr);
}

// Runs `call` once, in the Update of the next frame: what the pool does mid-frame, where a
// destroyed object is still readable until the frame ends.
class InFrame : public Behaviour {
 public:
  std::function<void()> call;
  void Update() override {
    // The member is emptied before the function runs, so the next Update finds nothing to call.
    if (call) std::exchange(call, nullptr)();
  }
};

// Counts the pieces a trigger sphere starts touching.
class PieceCounter : public Component {
 public:
  int touched = 0;
  void OnTriggerEnter(SphereCollider& other) override {
    if (other.gameObject()->GetComponent<Piece>()) ++touched;
  }
};

TEST_F(SnakePoolTest, ARemovedPieceLeavesPlayAtOnceAndNoLaterContactFindsIt) {
  BuildPool(0);
  PieceCounter* counter = nullptr;
  scene.Build([&] {
    // The probe covers z from 8 to 12. Both pieces below, at 10.5 and 10, lie inside it, so a
    // removed piece that stayed in play would make the count 2.
    GameObject* o = scene.CreateGameObject("Probe");
    o->transform()->SetPosition({0, 0, 10});
    counter = o->AddComponent<PieceCounter>();
    auto* c = o->AddComponent<SphereCollider>();
    c->SetTrigger(true);
    c->SetRadius(2.0f);
  });
  GameObject* holder = nullptr;
  scene.Build([&] { holder = scene.CreateGameObject("Holder"); });
  Piece* kept = pool->InstantiatePiece({0, 0, 10.5f}, Quaternion::identity());
  Piece* piece = pool->InstantiatePiece({0, 0, 10}, Quaternion::identity());
  // Gives the piece a parent and a reference, so that the checks after removal can see both being
  // cleared.
  piece->transform()->SetParent(holder->transform(), true);
  piece->reference = holder->transform();
  const size_t enabledBefore = scene.physics().enabledCount();
  const size_t objects = scene.objectCount();

  InFrame* runner = nullptr;
  scene.Build([&] { runner = scene.CreateGameObject("Runner")->AddComponent<InFrame>(); });
  runner->call = [&] {
    pool->DestroyPiece(piece);
    // These checks run in the same Update as the removal. The object is freed when the frame ends,
    // so `piece` must not be read after that.
    EXPECT_EQ(scene.physics().enabledCount(), enabledBefore - 1);
    EXPECT_FALSE(piece->gameObject()->activeInHierarchy());
    EXPECT_TRUE(piece->gameObject()->destroyRequested());
    EXPECT_EQ(piece->transform()->parent(), nullptr);
    EXPECT_EQ(piece->reference, nullptr);
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 0, -3.21f));
  };
  // Physics steps every 0.02 s and a frame lasts about 0.0167 s, so a single frame may pass
  // without a step. Two frames add up to 0.033 s and hold at least one.
  Frame();
  Frame();
  EXPECT_EQ(counter->touched, 1) << "only the piece that was kept is found";
  EXPECT_TRUE(kept->gameObject()->activeInHierarchy());
  EXPECT_EQ(scene.FindObjectsOfType<Piece>(true), std::vector<Piece*>{kept});
  // Runner was created after `objects` was read. Losing one object would only bring the count back
  // to the same number, so a lower count means that at least two have gone.
  EXPECT_LT(scene.objectCount(), objects);

  pool->DestroyPiece(nullptr);  // nothing to remove
}

// A snake component on an object that never wakes: the pool only reads its list and flag.
Snake* AddIdleSnake(Scene& scene, const std::string& name) {
  Snake* snake = nullptr;
  scene.Build([&] {
    GameObject* o = scene.CreateGameObject(name);
    // Switched off before the component is added, so the snake does not wake and leaves the piece
    // list to the test.
    o->SetActive(false);
    snake = o->AddComponent<Snake>();
  });
  return snake;
}

TEST_F(SnakePoolTest, DestroyCompleteSnakeRemovesEveryPieceThenReturnsTheSnake) {
  BuildPool(1);
  Load();
  Snake* snake = AddIdleSnake(scene, "returning");
  for (int i = 0; i < 4; ++i) {
    snake->snakePieces.push_back(pool->InstantiatePiece({0, 0, static_cast<float>(i)}, Quaternion::identity()));
  }
  pool->DestroyCompleteSnake(snake);
  EXPECT_TRUE(scene.FindObjectsOfType<Piece>(true).empty());
  // The list names no freed piece after the frame.
  EXPECT_TRUE(snake->snakePieces.empty());
  EXPECT_EQ(Names(pool->notUsedSnakes), (std::vector<std::string>{"snake0", "returning"}));
  // The piece list is empty and the snake is idle by now, so the repeated call neither frees a
  // piece again nor lists the snake a second time.
  pool->DestroyCompleteSnake(snake);  // a second removal finds nothing left to free
  Frame();
  EXPECT_EQ(Names(pool->notUsedSnakes), (std::vector<std::string>{"snake0", "returning"}));
}

TEST_F(SnakePoolTest, DestroyAllSnakesReturnsOneSnakePerFrameAndReloads) {
  BuildPool(4);
  Load();
  for (int i = 0; i < 3; ++i) pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  pool->DestroyAllSnakes();
  EXPECT_FALSE(pool->isLoaded);
  // The first snake goes at once, then one per frame.
  const std::vector<size_t> inPlay = {2, 1, 0};
  // Snakes leave from the front of usedSnakes, which puts snake0, snake1 and snake2 behind the
  // idle snake3. On the third pass nobody is left in play but isLoaded is still false; it comes
  // back in the frame after that.
  for (size_t want : inPlay) {
    EXPECT_EQ(pool->usedSnakes.size(), want);
    EXPECT_FALSE(pool->isLoaded);
    Frame();
  }
  EXPECT_TRUE(pool->isLoaded);
  EXPECT_EQ(Names(pool->notUsedSnakes), (std::vector<std::string>{"snake3", "snake0", "snake1", "snake2"}));
}

// In a linked body each piece follows the one before it, so removal from the tail leaves no piece
// following a removed one. The first piece goes during the call itself and the other two take a
// frame each.
TEST_F(SnakePoolTest, DestroyAllSnakePiecesTakesOnePiecePerFrameFromTheTail) {
  BuildPool(0);
  Snake* snake = AddIdleSnake(scene, "shrinking");
  std::vector<Piece*> pieces;
  for (int i = 0; i < 3; ++i) pieces.push_back(pool->InstantiatePiece(Vector3::zero(), Quaternion::identity()));
  snake->snakePieces = pieces;
  pool->DestroyAllSnakePieces(snake);
  // `pieces` holds its own copy of the pointers, and they are compared by address only, because
  // the removed ones may already be freed.
  EXPECT_EQ(snake->snakePieces, std::vector<Piece*>(pieces.begin(), pieces.begin() + 2));
  EXPECT_EQ(scene.FindObjectsOfType<Piece>(true).size(), 2u);
  Frame();
  EXPECT_EQ(snake->snakePieces, std::vector<Piece*>{pieces[0]});
  Frame();
  EXPECT_TRUE(snake->snakePieces.empty());
  EXPECT_TRUE(scene.FindObjectsOfType<Piece>(true).empty());
}

}  // namespace
}  // namespace wl
