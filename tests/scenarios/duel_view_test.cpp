// What the duel's fixed view shows: snakes large enough to read, the play area's edge, a
// "YOU" tag that stays whole on screen under the scoreboard, a clock the scoreboard leaves
// alone on a tall screen, and counters that never show a blank first frame.
#include <gtest/gtest.h>

#include <string>

#include "match/duel_area_edge.h"
#include "match/duel_ready_countdown.h"
#include "match/game_manager.h"
#include "match/timer_countdown.h"
#include "match/update_ui_image_over_sprite.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "scenarios/duel_support.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

// The screen size is shared by the whole process, so the guard must be built before the scenario
// that reads it and must outlive it.
class ScreenSize {
 public:
  ScreenSize(int w, int h) { Screen::SetSize(w, h); }
  // Puts back a fixed 1920 x 1080, whatever the size was before, so nesting two of these would not
  // bring the outer size back.
  ~ScreenSize() { Screen::SetSize(1920, 1080); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;
};

// Searches depth first, the root itself included, and returns the first match, or null when the
// name is nowhere below. The tests use the result without a check, so the names they pass must
// exist in the scene.
GameObject* Named(GameObject* root, const std::string& name) {
  if (root->name == name) return root;
  for (int i = 0; i < root->transform()->childCount(); ++i) {
    if (GameObject* found = Named(root->transform()->GetChild(i)->gameObject(), name)) return found;
  }
  return nullptr;
}

// Position of an object among its parent's children. The object must have a parent, since the
// parent is read unchecked.
int SiblingIndex(const GameObject* o) {
  const Transform* parent = o->transform()->parent();
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->GetChild(i) == o->transform()) return i;
  }
  return -1;
}

// Strict comparisons: rectangles that only share an edge do not overlap. One spanning x 0 to 10
// and one spanning 10 to 20 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges count as inside, so a rectangle lying flush against the outer border passes.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

class DuelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = GameManager::instance;
    ASSERT_TRUE(s.StepUntilMenu());
  }
  void StartDuel() { ASSERT_TRUE(duel::StartAndRun(s)); }
  SnakeHead* PlayerHead() const { return s.objects().playerSnake->snakeHead; }

  // Declared before the scenario on purpose: members are built in this order and destroyed in
  // reverse, so the scene is created at 1280 x 720 and is gone before the size changes back.
  ScreenSize size{1280, 720};
  Scenario s;
  GameManager* gm = nullptr;
};

TEST_F(DuelViewTest, EveryHeadIsTwelvePixelsWideAtLeastAndThePlayersGetsItsOwnSizeBack) {
  StartDuel();
  const float ppu = Camera::main()->pixelsPerUnit();
  ASSERT_EQ(Population::instance->allSnakes.size(), 4u);
  for (Snake* snake : Population::instance->allSnakes) {
    const SnakeHead* head = snake->snakeHead;
    // Sprite size times world scale gives units, and the camera's pixels per unit turns them into
    // pixels on the 1280 x 720 screen.
    const float ball = 0.94f * head->spriteRenderer->size * head->transform()->lossyScale().x * ppu;
    EXPECT_GE(ball, 12.0f) << snake->snakeName;
    // The collider has to shrink or grow by the same duel scale as the drawing, or heads would
    // collide before or after they appear to touch.
    EXPECT_FLOAT_EQ(head->sc->radius(), s.tuning().headColliderRadius * s.tuning().duelSnakeScale)
        << "a head touches where it is drawn";
  }
  gm->OnGameOverPlayButton();
  ASSERT_TRUE(s.StepUntil([&] { return duel::On(gm->mainMenuCanvas); }, 60 * 5));
  // Compared with the plain tuning values, without the duel scale: the player's snake is used
  // again in normal matches, so a scale left on it would carry over.
  EXPECT_FLOAT_EQ(PlayerHead()->spriteRenderer->size, s.tuning().headSize);
  EXPECT_FLOAT_EQ(PlayerHead()->sc->radius(), s.tuning().headColliderRadius);
}

TEST_F(DuelViewTest, TheEdgeOfThePlayAreaIsDrawnWhereHeadsTurnBack) {
  StartDuel();
  const DuelAreaEdge* edge = gm->duelModeObject->GetComponent<DuelAreaEdge>();
  ASSERT_NE(edge, nullptr);
  const Camera* camera = Camera::main();
  const float m = PlayerHead()->duelPlayAreaValue;
  EXPECT_NEAR(camera->WorldToScreenPoint(edge->lines[0]->position()).y, m, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(edge->lines[1]->position()).y, 720.0f - m, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(edge->lines[2]->position()).x, m, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(edge->lines[3]->position()).x, 1280.0f - m, 0.5f);
  // The bottom line must reach from the left margin to the right one: a margin of 20 would ask for
  // at least 1240 pixels.
  EXPECT_GE(edge->lines[0]->lossyScale().x * camera->pixelsPerUnit(), 1280.0f - 2.0f * m) << "it spans the area";
  gm->OnGameOverPlayButton();
  ASSERT_TRUE(s.StepUntil([&] { return duel::On(gm->mainMenuCanvas); }, 60 * 5));
  // The line is read again after the duel, so going home must hide the edge and not destroy it.
  EXPECT_FALSE(edge->lines[0]->gameObject()->activeInHierarchy()) << "it goes with the duel";
}

// The head put near each edge in turn: the tag stays inside the screen; near the top it
// hangs under the head instead of over it.
TEST_F(DuelViewTest, TheYouTagStaysWholeOnScreenAndUnderTheScoreboard) {
  StartDuel();
  UpdateUIImageOverSprite* marker = nullptr;  // the clock's, while the duel runs
  for (UpdateUIImageOverSprite* m : s.objects().match.duel.markers) {
    if (m->gameObject()->activeInHierarchy()) marker = m;
  }
  ASSERT_NE(marker, nullptr);
  const RectTransform* tag = Named(marker->gameObject(), "MarkerTag")->GetComponent<RectTransform>();
  const Rect screen = marker->canvas->rect();
  const Camera* camera = Camera::main();
  struct Place {
    float x, y;  // screen pixels
    bool below;
  };
  // Two places near the top, at 700 and 710 of 720, expect the tag below the head; two at mid
  // height, hard against the left and right borders, expect it pushed inwards but not below. The
  // last one tests a corner, where both rules apply at once.
  for (const Place& p :
       {Place{640, 700, true}, Place{4, 360, false}, Place{1276, 360, false}, Place{1276, 710, true}}) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    PlayerHead()->transform()->SetPosition(camera->ScreenToWorldPoint({p.x, p.y, 0.0f}));
    // The marker follows the head during a frame, so its rectangle is stale until one has passed.
    s.StepFrame();
    const Rect r = tag->canvasRect();
    EXPECT_TRUE(Inside(r, screen));
    // The tag's rectangle is in canvas units, so the head's pixel position is converted before the
    // two are compared.
    const float head = marker->canvas->ScreenToCanvas({p.x, p.y}).y;
    // True when even the tag's top edge is under the head. Comparing for equality also fails a tag
    // that hangs below where it should not.
    EXPECT_EQ(r.y + r.height < head, p.below);
  }
  // Later siblings draw on top, so the clock needs the smaller index.
  EXPECT_LT(SiblingIndex(gm->duelTimer), SiblingIndex(gm->scoreboardCanvas_Duel)) << "the scoreboard draws over it";
}

TEST_F(DuelViewTest, ACounterShowsItsFirstNumberTheFrameItIsShown) {
  DuelReadyCountdown* ready = s.objects().match.duel.readyCountdown;
  TimerCountdown* clock = s.objects().match.duel.timer;
  ready->countdownText->text = "1";  // what the last duel's countdown left
  clock->timerText->text = "1";
  ready->gameObject()->SetActive(true);
  clock->gameObject()->SetActive(true);
  // No frame is stepped after the activation, so switching the object on must itself replace the
  // old "1".
  EXPECT_EQ(ready->countdownText->text, "3");
  EXPECT_EQ(clock->timerText->text, "60");
}

// Size in pixels; the list below also holds wide and square screens, to cover other layouts.
struct TallScreen {
  int width, height;
};

class DuelClockTest : public ::testing::TestWithParam<TallScreen> {};

TEST_P(DuelClockTest, TheScoreboardLeavesTheClockAlone) {
  ScreenSize size(GetParam().width, GetParam().height);
  Scenario s;
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(s.StepUntilMenu());
  ASSERT_TRUE(duel::StartAndRun(s));
  s.StepFrame();
  const Rect clock = Named(gm->duelTimer, "TimerPanel")->GetComponent<RectTransform>()->canvasRect();
  const Rect board =
      Named(gm->scoreboardCanvas_Duel, "ScoreboardCanvas_DuelPanel")->GetComponent<RectTransform>()->canvasRect();
  EXPECT_FALSE(Overlap(clock, board));
  // Keeps the clock from avoiding the scoreboard by leaving its own area.
  EXPECT_TRUE(Inside(clock, gm->duelTimer->GetComponent<RectTransform>()->canvasRect()));
}

INSTANTIATE_TEST_SUITE_P(Screens, DuelClockTest,
                         ::testing::Values(TallScreen{600, 1000}, TallScreen{1170, 2532}, TallScreen{1280, 720},
                                           TallScreen{2560, 1080}, TallScreen{1024, 1024}));

}  // namespace
}  // namespace wl
