// The first match of a launch is busy: pellets all over its first view at 1280 x 720, and a
// computer snake on screen within seconds.
#include <gtest/gtest.h>

#include <cstdint>

#include "food/food.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Sets the screen size for one test and puts the previous size back afterwards.
class ScreenSize {
 public:
  ScreenSize(int w, int h) : w_(Screen::width()), h_(Screen::height()) { Screen::SetSize(w, h); }
  ~ScreenSize() { Screen::SetSize(w_, h_); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;

 private:
  int w_, h_;
};

bool InView(Vector3 world) {
  const Vector3 p = Camera::main()->WorldToScreenPoint(world);
  return p.x >= 0.0f && p.x <= kWidth && p.y >= 0.0f && p.y <= kHeight;
}

int LivePelletsInView(Scenario& s) {
  int n = 0;
  for (Food* f : s.scene().FindObjectsOfType<Food>()) {
    if (f->enabled() && !f->beingEat && InView(f->transform()->position())) ++n;
  }
  return n;
}

// Its head or any piece of its body on screen.
bool AComputerSnakeInView() {
  for (Snake* snake : Population::instance->allSnakes) {
    if (snake == Snake::player || !snake->gameObject()->activeInHierarchy()) continue;
    if (snake->snakeHead != nullptr && InView(snake->snakeHead->transform()->position())) return true;
    for (const Piece* piece : snake->snakePieces) {
      if (piece != nullptr && InView(piece->transform()->position())) return true;
    }
  }
  return false;
}

ScenarioOptions Seeded(uint64_t seed) {
  ScenarioOptions options;
  options.seed = seed;
  return options;
}

// Plays from the menu after looking at it for `menuSeconds`; the camera takes half a second
// to settle on the head.
void PlayFromTheMenu(Scenario& s, float menuSeconds) {
  ASSERT_TRUE(s.StepUntilMenu());
  s.StepSeconds(menuSeconds);
  ASSERT_NE(s.StartMatch(), nullptr);
  s.StepSeconds(0.5f);
}

class FreshMatchTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(FreshMatchTest, PlayPressedAtOnceStartsAmongThirtyPelletsOrMore) {
  ScreenSize size{kWidth, kHeight};
  Scenario s(Seeded(GetParam()));
  PlayFromTheMenu(s, 0.0f);
  EXPECT_GE(LivePelletsInView(s), 30);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshMatchTest, ::testing::Range<uint64_t>(1, 9));

// New snakes keep 60 units from where the player started, so the first one met has come
// from afar or was there before Play: most matches meet one within ten seconds, not all.
TEST(FreshMatchMeetingTest, ThreeInFourMatchesShowAComputerSnakeWithinTenSecondsOfPlay) {
  ScreenSize size{kWidth, kHeight};
  int met = 0;
  constexpr int kMatches = 12;
  for (uint64_t seed = 1; seed <= kMatches; ++seed) {
    Scenario s(Seeded(seed));
    PlayFromTheMenu(s, 3.0f);
    const bool seen = s.StepUntil(AComputerSnakeInView, Scenario::FramesFor(9.5f));
    met += seen ? 1 : 0;
  }
  EXPECT_GE(met * 4, kMatches * 3) << met << " of " << kMatches;
}

}  // namespace
}  // namespace wl
