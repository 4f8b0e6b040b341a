// The minimap in the match screen's corner: where it lies at every window shape, and what
// it shows: the rim, the player's head and the crowned leader's, each at its place in the
// arena.
#include <gtest/gtest.h>

#include <string>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "population/minimap.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Active or not: the steering controls a stored setting did not pick are inactive.
GameObject* Descendant(GameObject* root, const std::string& name) {
  for (Transform* t : root->transform()->children()) {
    if (t->gameObject()->name == name) return t->gameObject();
    if (GameObject* deeper = Descendant(t->gameObject(), name)) return deeper;
  }
  return nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect o = Rect::Intersect(a, b);
  return o.width > 0.0f && o.height > 0.0f;
}

struct MinimapMatch {
  Scenario s;
  Snake* player = nullptr;
  Minimap* minimap = nullptr;
  MinimapMatch() {
    EXPECT_TRUE(s.StepUntilMenu());
    player = s.StartMatch();
    EXPECT_TRUE(s.StepUntil([&] { return player->isLoaded; }, 120));
    s.StepSeconds(4.0f);  // the home button has come
    minimap = s.objects().match.minimap;
  }
};

TEST(MinimapTest, LiesInTheScreenClearOfTheScoreboardAndTheControlsAtEveryWindowShape) {
  MinimapMatch m;
  GameObject* canvas = m.s.objects().match.matchCanvas;
  const char* others[] = {"PointsPanel",
                          "Speed",
                          "InGameHomeButton",
                          "ScoreboardCanvasPanel",
                          "ScoreboardCanvasOwnPanel",
                          "LeftJoyStick",
                          "RightJoyStick",
                          "SprintButton",
                          "EdgeHint"};
  const struct {
    int width, height;
  } shapes[] = {{600, 1000}, {720, 1280}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};
  for (const auto& shape : shapes) {
    Screen::SetSize(shape.width, shape.height);
    const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const Rect map = m.minimap->map->canvasRect();
    const Rect screen = canvas->GetComponent<Canvas>()->rect();
    EXPECT_EQ(Rect::Intersect(map, screen), map) << at << ": the map is cut off";
    for (const char* name : others) {
      GameObject* other = Descendant(canvas, name);
      ASSERT_NE(other, nullptr) << name;
      EXPECT_FALSE(Overlap(map, other->GetComponent<RectTransform>()->canvasRect())) << at << ": over " << name;
    }
  }
  Screen::SetSize(1920, 1080);
}

TEST(MinimapTest, ShowsThePlayerAndTheCrownedLeaderWhereTheyAreInTheArena) {
  MinimapMatch m;
  const float radius = Population::instance->spawnCircleLenght;
  const float half = m.minimap->map->rect().width * 0.5f;
  // The map's middle is the arena's centre, its rim the arena's; past the rim is on the rim.
  const Vector2 inside = m.minimap->MapPoint({radius * 0.5f, 0.0f, -radius * 0.25f});
  EXPECT_NEAR(inside.x, half * 0.5f, 1e-3f);
  EXPECT_NEAR(inside.y, -half * 0.25f, 1e-3f);
  const Vector2 beyond = m.minimap->MapPoint({0.0f, 0.0f, radius * 3.0f});
  EXPECT_NEAR(beyond.x, 0.0f, 1e-3f);
  EXPECT_NEAR(beyond.y, half, 1e-3f);

  m.s.StepFrame();
  ASSERT_TRUE(m.minimap->playerMark->gameObject()->activeInHierarchy());
  EXPECT_EQ(m.minimap->playerMark->anchoredPosition, m.minimap->MapPoint(m.player->snakeHead->transform()->position()));
  Snake* leader = Minimap::Leader();
  ASSERT_NE(leader, nullptr);
  EXPECT_TRUE(leader->crownObject->activeSelf());
  ASSERT_TRUE(m.minimap->leaderMark->gameObject()->activeInHierarchy());
  EXPECT_EQ(m.minimap->leaderMark->anchoredPosition, m.minimap->MapPoint(leader->snakeHead->transform()->position()));

  // The crown passes on when its wearer dies; the mark follows it.
  leader->DeathRoutine();
  m.s.StepFrame();
  Snake* next = Minimap::Leader();
  if (next != nullptr) {
    EXPECT_NE(next, leader);
    EXPECT_EQ(m.minimap->leaderMark->anchoredPosition, m.minimap->MapPoint(next->snakeHead->transform()->position()));
  } else {
    EXPECT_FALSE(m.minimap->leaderMark->gameObject()->activeInHierarchy());
  }

  // The duel shows its whole arena: no map.
  GameManager::instance->isDuelModeOn = true;
  m.s.StepFrame();
  EXPECT_FALSE(m.minimap->map->gameObject()->activeInHierarchy());
  GameManager::instance->isDuelModeOn = false;
  m.s.StepFrame();
  EXPECT_TRUE(m.minimap->map->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace wl
