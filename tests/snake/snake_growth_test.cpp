#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/snake_world.h"

namespace wl {
namespace {

float SteadyScale(int points) { return std::min(1.0f + 0.04f * points / 500.0f, 2.5f); }

TEST(SnakeGrowthTest, PieceTargetsAtSteadyScale) {
  SnakeWorld w;
  Snake* s = w.player;
  struct Case {
    int points;
    int pieces;
  };
  const Case cases[] = {{50, 3},    {100, 5},   {500, 25},    {650, 33},   {1000, 47},
                        {1500, 65}, {1501, 70}, {10000, 201}, {21600, 300}};
  for (const Case& c : cases) {
    s->points = c.points;
    s->referenceScale = SteadyScale(c.points);
    EXPECT_EQ(s->GetSnakeParts(), c.pieces) << c.points << " points";
  }
}

TEST(SnakeGrowthTest, ScaleClosesOnItsTargetAndStopsAtTheMaximum) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 50000);
  w.StepUntil([&] { return s->isLoaded; }, 600);
  float before = s->referenceScale;
  w.StepFrames(1);  // at least one physics step
  EXPECT_GT(s->referenceScale, before);
  w.StepSeconds(20);
  EXPECT_NEAR(s->referenceScale, 2.5f, 1e-3f);
  EXPECT_LE(s->referenceScale, 2.5f);
}

TEST(SnakeGrowthTest, PlayerGrowsToItsLengthOnePieceAtATime) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 500);
  w.StepUntil([&] { return s->isLoaded; }, 600);
  ASSERT_TRUE(s->isLoaded);
  EXPECT_TRUE(s->snakePieces.empty());
  size_t last = 0;
  for (int f = 0; f < 600; ++f) {
    w.StepFrame();
    size_t now = s->snakePieces.size();
    ASSERT_LE(now, last + 1) << "frame " << f;
    ASSERT_GE(now + 1, last) << "frame " << f;
    last = now;
  }
  w.StepUntilGrown(s);
  EXPECT_EQ(s->snakePieces.size(), 25u);
}

TEST(SnakeGrowthTest, LongFramesStillChangeTheBodyByOnePieceAtMost) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 2000);
  w.StepUntil([&] { return s->isLoaded; }, 600);
  size_t last = s->snakePieces.size();
  for (int f = 0; f < 100; ++f) {
    w.scene.Frame(0.1f);  // five physics steps a frame
    ASSERT_LE(s->snakePieces.size(), last + 1);
    last = s->snakePieces.size();
  }
  EXPECT_GE(last, 45u);  // still growing steadily
}

TEST(SnakeGrowthTest, BodyNeverGrowsPastThreeHundredPieces) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 100000);
  w.StepUntil([&] { return s->isLoaded; }, 600);
  size_t most = 0;
  for (int f = 0; f < 900; ++f) {
    w.StepFrame();
    most = std::max(most, s->snakePieces.size());
  }
  EXPECT_EQ(most, 300u);
  EXPECT_EQ(s->snakePieces.size(), 300u);
  EXPECT_GT(s->GetSnakeParts(), 300);
}

TEST(SnakeGrowthTest, ShrinksOnePiecePerFrameWhenPointsFall) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 500);
  w.StepUntilGrown(s);
  ASSERT_EQ(s->snakePieces.size(), 25u);
  s->points = 100;
  size_t last = s->snakePieces.size();
  for (int f = 0; f < 200; ++f) {
    w.StepFrame();
    ASSERT_LE(last, s->snakePieces.size() + 1);
    last = s->snakePieces.size();
  }
  EXPECT_EQ(s->snakePieces.size(), 5u);
}

TEST(SnakeGrowthTest, PointsBelowTheFloorAreRaisedAtTheNextStep) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 20);
  w.StepUntil([&] { return s->isLoaded; }, 600);
  EXPECT_EQ(s->points, 50);  // the length initialisation already lifts it
  s->points = 7;
  w.StepFrame();
  EXPECT_EQ(s->points, 50);
}

TEST(SnakeGrowthTest, BodyLinksBehindTheHeadAndStaysOnTheGround) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({3, 0, 4}, 200);
  w.StepUntilGrown(s);
  // A head lifted off the ground does not lift the body.
  Transform* head = s->snakeHead->transform();
  head->SetPosition(head->position() + Vector3{0, 2.5f, 0});
  w.StepFrames(30);
  ASSERT_EQ(s->snakePieces.size(), 10u);
  for (size_t i = 0; i < s->snakePieces.size(); ++i) {
    Piece* p = s->snakePieces[i];
    EXPECT_EQ(p->reference, i == 0 ? head : s->snakePieces[i - 1]->transform()) << i;
    EXPECT_EQ(p->transform()->parent(), s->transform()) << i;
    EXPECT_EQ(p->transform()->position().y, 0.0f) << i;
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, s->referenceScale) << i;
    EXPECT_TRUE(p->sc->enabled()) << i;
    EXPECT_EQ(p->gameObject()->tag, "Snake");
  }
  // The root stays where the snake was placed; the head travels.
  EXPECT_EQ(s->transform()->position(), (Vector3{3, 0, 4}));
}

// The body is rescaled only when the scale moves or pieces join, so after every frame each
// piece must still wear the snake's scale: while it grows into a settling scale, once the
// scale has settled, while it shrinks, and when it grows again from pooled pieces.
TEST(SnakeGrowthTest, EveryPieceWearsTheSnakesScaleAfterEveryFrame) {
  SnakeWorld w(SnakeWorldOptions{}.Pool(2));
  Snake* s = w.SpawnComputer({0, 0, 0}, 2000);
  auto expectScaled = [&](const char* phase, int frame) {
    for (size_t i = 0; i < s->snakePieces.size(); ++i) {
      ASSERT_EQ(s->snakePieces[i]->transform()->localScale(), Vector3::one() * s->referenceScale)
          << phase << ", frame " << frame << ", piece " << i;
    }
  };
  struct Phase {
    const char* name;
    int32_t points;
    int frames;
  };
  const Phase phases[] = {{"growing", 2000, 900},
                          {"settled", 2000, 300},
                          {"shrinking", 300, 300},
                          {"regrowing", 2000, 300},
                          {"settled again", 2000, 900}};
  for (const Phase& phase : phases) {
    for (int frame = 0; frame < phase.frames; ++frame) {
      s->points = phase.points;
      w.StepFrame();
      expectScaled(phase.name, frame);
    }
  }
  ASSERT_GT(s->snakePieces.size(), 40u);
  const float settled = s->referenceScale;
  w.StepFrame();
  ASSERT_EQ(s->referenceScale, settled);
  // A body of the same length whose last piece is a new one, which its Start sets to scale 1.
  const int last = static_cast<int>(s->snakePieces.size()) - 1;
  Piece* gone = s->snakePieces.back();
  s->snakePieces.back() =
      SnakeManager::instance->InstantiatePiece(gone->transform()->position(), Quaternion::identity());
  s->snakePieces.back()->InitializePiece(last, s);
  s->InitializePiece(last);
  SnakeManager::instance->DestroyPiece(gone);
  for (int frame = 0; frame < 3; ++frame) {
    w.StepFrame();
    expectScaled("a new last piece", frame);
  }
}

TEST(SnakeGrowthTest, PiecesSettleAtTheFollowGapBehindAStraightHead) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 100);
  w.StepUntilGrown(s);
  w.StepSeconds(3);  // straight ahead: the joystick is at rest
  // Head 5 units a second at 1/60 s: delta = 1/12; gap = (1 - 0.15) * delta / 0.15.
  float expected = (1.0f - 0.15f) * (5.0f / 60.0f) / 0.15f;
  Vector3 a = s->snakePieces[2]->transform()->position();
  Vector3 b = s->snakePieces[3]->transform()->position();
  EXPECT_NEAR(Vector3::Distance(a, b), expected, 1e-3f);
  EXPECT_FLOAT_EQ(s->MOVlerpTime, 0.15f);
}

TEST(SnakeGrowthTest, ABodyLiesTheSameAtThirtySixtyAndAHundredFortyFourFramesASecond) {
  // The same straight run stepped at three display rates: the gaps between the pieces come
  // out the same (at 144 Hz they used to be 2.4 times tighter, below 60 far looser).
  std::vector<float> gaps;
  for (int fps : {30, 60, 144}) {
    SnakeWorld w;
    Snake* s = w.SpawnPlayer({0, 0, 0}, 100);
    w.StepUntilGrown(s);
    const float dt = 1.0f / static_cast<float>(fps);
    for (int i = 0; i < 4 * fps; ++i) w.scene.Frame(dt);  // four seconds straight ahead
    const Vector3 a = s->snakePieces[2]->transform()->position();
    const Vector3 b = s->snakePieces[3]->transform()->position();
    gaps.push_back(Vector3::Distance(a, b));
  }
  const float at60 = (1.0f - 0.15f) * (5.0f / 60.0f) / 0.15f;
  EXPECT_NEAR(gaps[1], at60, 1e-3f);
  // Within a tenth (a frame's move of the head is still one jump, which a finer rate splits
  // up); a factor taken per frame would give twice the gap at 30 and 0.42 times at 144.
  EXPECT_NEAR(gaps[0], at60, at60 * 0.1f);
  EXPECT_NEAR(gaps[2], at60, at60 * 0.1f);
}

TEST(SnakeGrowthTest, TheFollowFactorCompoundsOverTheFrameAndIsExactAtSixty) {
  EXPECT_EQ(Snake::FrameFollowFactor(0.15f, 1.0f / 60.0f), 0.15f);
  EXPECT_EQ(Snake::FrameFollowFactor(0.21f, 1.0f / 60.0f), 0.21f);
  EXPECT_NEAR(Snake::FrameFollowFactor(0.15f, 1.0f / 30.0f), 1.0f - 0.85f * 0.85f, 1e-6f);
  EXPECT_NEAR(Snake::FrameFollowFactor(0.25f, 1.0f / 144.0f), 1.0f - std::pow(0.75f, 60.0f / 144.0f), 1e-6f);
  EXPECT_EQ(Snake::FrameFollowFactor(0.15f, 0.0f), 0.0f);  // a paused frame moves nothing
}

TEST(SnakeGrowthTest, ComputerSnakeThatNeverLivedGrowsLongFirstThenShrinks) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({10, 0, 10}, 50);
  EXPECT_EQ(s->referenceScale, 0.0f);
  size_t most = 0;
  w.StepUntil([&] { return s->isLoaded; }, 600);
  for (int f = 0; f < 900; ++f) {
    w.StepFrame();
    most = std::max(most, s->snakePieces.size());
  }
  EXPECT_GE(most, 6u);  // twice its proper length at least
  w.StepUntilGrown(s);
  EXPECT_EQ(s->snakePieces.size(), 3u);
}

TEST(SnakeGrowthTest, RemovingFromAnEmptyBodyStillHoldsForAFrame) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 50);
  w.StepUntil([&] { return s->isLoaded; }, 600);
  s->isLoaded = false;  // keep the per-step rules out of the way
  s->snakePieces.clear();
  s->RemovePart();
  EXPECT_TRUE(s->isPieceMovement);
  w.StepFrame();
  EXPECT_FALSE(s->isPieceMovement);
}

// The snake rescales only the pieces that joined (or all when its scale moves): a piece
// rescaled by anything else would keep the wrong size, so a debug build stops there.
TEST(SnakeGrowthTest, ADebugBuildStopsAtABodyPieceRescaledOutsideItsSnake) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 200);
  w.StepUntilGrown(s);
  // Until the scale stops moving, so the snake leaves its pieces' scale alone.
  bool settled = false;
  for (int i = 0; i < 600 && !settled; ++i) {
    const float before = s->referenceScale;
    w.StepSeconds(0.1f);
    settled = s->referenceScale == before;
  }
  ASSERT_TRUE(settled);
  ASSERT_GE(s->snakePieces.size(), 2u);
  s->snakePieces[1]->transform()->SetLocalScale(Vector3::one() * 3.0f);
#if GTEST_HAS_DEATH_TEST
  EXPECT_DEBUG_DEATH(w.StepFrame(), "rescaled outside its snake");
#else
  GTEST_SKIP() << "this platform cannot start the second process a death test needs";
#endif
}

}  // namespace
}  // namespace wl
