#include <gtest/gtest.h>

#include <cmath>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "population/ai.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scripted_controller.h"
#include "support/snake_world.h"

namespace wl {
namespace {

float Heading(Snake* s) { return s->snakeHead->transform()->eulerAngles().y; }
// The player's turn per frame: rotatingSpeed 0.7 x 50 degrees a second at 1/60 s.
constexpr float kTurnPerFrame = 0.7f * 50.0f / 60.0f;

class SnakeSteeringTest : public ::testing::Test {
 protected:
  SnakeSteeringTest() : w(SnakeWorldOptions().Arena(60.0f)) { w.player->controller = &stick; }
  // Full joystick towards `heading` degrees.
  void Stick(float heading) { stick.HeadTowards(heading); }
  void Release() { stick.LetGo(); }
  Snake* GrownPlayer(float heading) {
    Snake* s = w.SpawnPlayer({0, 0, 0}, 60);
    w.StepUntilGrown(s);
    SnakeWorld::PlaceHead(s, {0, 0, 0}, heading);
    return s;
  }
  SnakeWorld w;
  ScriptedController stick;
};

TEST_F(SnakeSteeringTest, PlayerTurnsThirtyFiveDegreesASecondAndSnapsOntoTheTarget) {
  Snake* s = GrownPlayer(0);
  Stick(90);
  w.StepFrames(60);
  // 60 frames of 0.5833 degrees make 35. The target is already the full 90, as only the heading is
  // limited in rate.
  EXPECT_NEAR(Heading(s), 35.0f, 0.05f);
  EXPECT_FLOAT_EQ(s->snakeHead->targetEulerY, 90.0f);
  w.StepFrames(95);  // 155 steps would reach 90.4: the last step stops on the target
  EXPECT_NEAR(Heading(s), 90.0f, 1e-3f);
  w.StepFrames(10);
  EXPECT_NEAR(Heading(s), 90.0f, 1e-3f);
}

TEST_F(SnakeSteeringTest, WithinOneDegreeTheHeadJumpsOntoTheTarget) {
  // The gap is 0.8 degrees, more than one ordinary step of 0.583. A plain step would end near
  // 89.78, so reaching 90 proves the jump.
  Snake* s = GrownPlayer(89.2f);
  Stick(90);
  w.StepFrame();
  EXPECT_NEAR(Heading(s), 90.0f, 1e-3f);
}

TEST_F(SnakeSteeringTest, TurnsTheShortWayAcrossNorth) {
  struct Case {
    float from, to, afterOneFrame;
  };
  // One step is about 0.583 degrees, so the four cases expect 350.583, 9.417, 359.417 and 89.417.
  // The last two are exact half turns, where neither way is shorter and the rule for ties decides.
  const Case cases[] = {
      {350, 10, 350 + kTurnPerFrame},  // cw 20 against ccw 340: increasing heading
      {10, 350, 10 - kTurnPerFrame},
      {0, 180, 360 - kTurnPerFrame},  // a half turn goes the way of decreasing heading
      {90, 270, 90 - kTurnPerFrame},
  };
  Snake* s = GrownPlayer(0);
  for (const Case& c : cases) {
    SnakeWorld::PlaceHead(s, {0, 0, 0}, c.from);
    Stick(c.to);
    w.StepFrame();
    EXPECT_NEAR(Heading(s), c.afterOneFrame, 1e-3f) << c.from << " -> " << c.to;
  }
}

TEST_F(SnakeSteeringTest, ReachesTenFromThreeFiftyThroughNorth) {
  Snake* s = GrownPlayer(350);
  Stick(10);
  float last = 350;
  bool crossed = false;
  // The 20 degrees take about 34 frames, so the turn is finished well within the 60. Before north
  // is crossed the heading has to grow in every frame, which rules out the long way round.
  for (int f = 0; f < 60; ++f) {
    w.StepFrame();
    float h = Heading(s);
    if (h < last) crossed = true;  // 359.9 -> 0.4
    if (!crossed) { EXPECT_GT(h, last); }
    last = h;
  }
  EXPECT_TRUE(crossed);
  EXPECT_NEAR(Heading(s), 10.0f, 1e-3f);
}

TEST_F(SnakeSteeringTest, JoystickAtRestKeepsTheLastTarget) {
  Snake* s = GrownPlayer(0);
  Stick(60);
  w.StepFrame();
  Release();
  // 60 degrees at 35 a second take about 1.7 s, so the turn ends within the three seconds although
  // the stick was released after one frame.
  w.StepSeconds(3);
  EXPECT_FLOAT_EQ(s->snakeHead->targetEulerY, 60.0f);
  EXPECT_NEAR(Heading(s), 60.0f, 1e-3f);
}

TEST_F(SnakeSteeringTest, PlayerOutsideTheArenaIgnoresTheStickAndTurnsBack) {
  Snake* s = GrownPlayer(0);
  // Past 60 + 5 (the template's offset), heading out.
  SnakeWorld::PlaceHead(s, {0, 0, 70}, 0);
  Stick(0);  // the stick says "keep going out"
  w.StepFrame();
  EXPECT_GT(Heading(s), 0.0f);  // turning already
  // Outside, the target is kept equal to the heading itself, so the stick's wish is not stored for
  // later.
  EXPECT_FLOAT_EQ(s->snakeHead->targetEulerY, Heading(s));
  // 64 lies below the limit of 65, so the head is clearly inside when the stick is tried again.
  ASSERT_TRUE(w.StepUntil([&] { return s->snakeHead->transform()->position().magnitude() <= 64.0f; }, 1200));
  // Back inside the stick counts again.
  Stick(90);
  w.StepFrames(5);
  EXPECT_FLOAT_EQ(s->snakeHead->targetEulerY, 90.0f);
}

TEST_F(SnakeSteeringTest, ComputerHeadFollowsItsModuleInsideAndTheCentreOutside) {
  Snake* s = w.SpawnComputer({0, 0, 0}, 60);
  w.StepUntilGrown(s);
  SnakeWorld::PlaceHead(s, {0, 0, 0}, 0);
  SnakeWorld::SteeringOf(s)->direction = {1, 0, 0};
  w.StepSeconds(8);
  EXPECT_NEAR(Heading(s), 90.0f, 1.0f);
  EXPECT_GT(s->snakeHead->aiHeadRotateWaiter, 0);
  // The module still says +X, but outside the arena the head turns to the centre.
  SnakeWorld::PlaceHead(s, {61, 0, 0}, 90);
  Transform* head = s->snakeHead->transform();
  // Heading straight out gives an angle of 180 to the centre. The angle has no sign, so a turn to
  // either side makes it smaller.
  float offCentre = Vector3::Angle(head->forward(), -head->position());
  w.StepFrames(10);
  EXPECT_LT(Vector3::Angle(head->forward(), -head->position()), offCentre - 1.0f);
}

TEST_F(SnakeSteeringTest, HeadMovesAlongItsHeadingAndThePiecesKeepTheSnakesScale) {
  Snake* s = GrownPlayer(90);
  // With the stick at rest the head keeps its last target, so the target is set to the placed
  // heading to make the path a straight line along +X.
  s->snakeHead->targetEulerY = 90;
  w.StepSeconds(1);
  Vector3 p = s->snakeHead->transform()->position();
  EXPECT_NEAR(p.x, 5.0f, 0.1f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s->snakeHead->transform()->localScale().x, s->referenceScale);
  for (Piece* piece : s->snakePieces) EXPECT_FLOAT_EQ(piece->transform()->localScale().x, s->referenceScale);
}

TEST(SnakeDuelSteeringTest, HeadsWithinEighteenPixelsOfTheScreenEdgeTurnToTheCentre) {
  SnakeWorld w;
  w.gm->isDuelModeOn = true;
  Snake* near = w.SpawnComputer({0, 0, 3}, 60);
  Snake* inside = w.SpawnComputer({0, 0, -3}, 60);
  // The usual wait for a grown snake is not used, because isLoaded stays false in a duel; the test
  // waits for the pieces and then sets the flag itself.
  ASSERT_TRUE(w.StepUntil([&] { return near->isSnakePieceSpawn && inside->isSnakePieceSpawn; }, 120));
  EXPECT_FALSE(near->isLoaded);  // duel snakes wait for the duel start
  near->isLoaded = inside->isLoaded = true;
  float width = static_cast<float>(Screen::width());
  float mid = Screen::height() / 2.0f;
  // 17 pixels from the right edge is within the band of 18, and 80 is well outside it. Only the x
  // of each world point is used; the snakes keep their own z of 3 and -3.
  Vector3 edge = w.camera->ScreenToWorldPoint({width - 17, mid, 50});
  Vector3 clear = w.camera->ScreenToWorldPoint({width - 80, mid, 50});
  SnakeWorld::PlaceHead(near, {edge.x, 0, 3}, 90);
  SnakeWorld::PlaceHead(inside, {clear.x, 0, -3}, 90);
  w.StepFrames(3);
  // DeltaAngle gives the signed shortest difference, so its absolute value accepts a turn to
  // either side and is not upset by the wrap at 360.
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(Heading(near), 90)), 0.5f);
  EXPECT_FALSE(near->dieing);
  EXPECT_NEAR(Heading(inside), 90.0f, 1e-3f);  // its module wishes nothing: it keeps going
  // The duel does not rescale: a new piece is set to 1 when it first starts.
  ASSERT_FALSE(inside->snakePieces.empty());
  EXPECT_EQ(inside->snakePieces[0]->transform()->localScale(), Vector3::one());
}

// Each snake asks its own controller; nothing is shared between them, so two controllers in
// one world send their snakes two ways, each turning by its own rule.
TEST(SnakeControllerTest, SnakesInOneWorldGoTheWaysTheirOwnControllersSay) {
  SnakeWorld w(SnakeWorldOptions().Pool(3));
  Snake* player = w.SpawnPlayer({0, 0, 0}, 100);
  Snake* west = w.SpawnComputer({0, 0, 60}, 100);
  Snake* south = w.SpawnComputer({0, 0, -60}, 100);
  ScriptedController toEast, toWest, toSouth;
  player->controller = &toEast;
  west->controller = &toWest;
  south->controller = &toSouth;
  for (Snake* s : {player, west, south}) w.StepUntilGrown(s);
  SnakeWorld::PlaceHead(player, {0, 0, 0}, 0);
  SnakeWorld::PlaceHead(west, {0, 0, 60}, 0);
  SnakeWorld::PlaceHead(south, {0, 0, -60}, 0);
  toEast.HeadTowards(90);
  toWest.HeadTowards(270);
  toSouth.HeadTowards(180);
  toWest.Sprint(true);
  const int askedBefore = toEast.asked;
  w.StepSeconds(8);

  EXPECT_NEAR(Heading(player), 90.0f, 1e-3f);  // the player's rule: a fixed rate, then a snap
  EXPECT_FLOAT_EQ(player->snakeHead->targetEulerY, 90.0f);
  EXPECT_NEAR(Heading(west), 270.0f, 1.0f);  // the computer's: a slerp towards the heading
  EXPECT_NEAR(Heading(south), 180.0f, 1.0f);
  EXPECT_EQ(west->speedMultiplier, west->originalSpeedMultiplier);
  EXPECT_EQ(player->speedMultiplier, 1);
  EXPECT_EQ(south->speedMultiplier, 1);
  // Once a frame for the heading, once a physics step for the sprint: 8 s of 60 and 50.
  EXPECT_EQ(toEast.asked - askedBefore, 8 * 60 + 8 * 50);
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
  EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
}

TEST(SnakeControllerTest, InADuelThePlayersHeadTurnsByItsControllerInsideTheScreensMargin) {
  SnakeWorld w;
  w.gm->isDuelModeOn = true;
  ScriptedController stick;
  w.player->controller = &stick;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 60);
  ASSERT_TRUE(w.StepUntil([&] { return s->isSnakePieceSpawn; }, 120));
  s->isLoaded = true;  // as the duel's start does
  SnakeWorld::PlaceHead(s, {0, 0, 0}, 0);
  stick.HeadTowards(90);
  w.StepFrames(60);
  EXPECT_FLOAT_EQ(s->snakeHead->targetEulerY, 90.0f);
  EXPECT_NEAR(Heading(s), 35.0f, 0.05f);
  EXPECT_FALSE(s->snakeHead->turnedByEdge);
}

TEST(SnakeControllerTest, WithoutAControllerASnakeGoesStraightOnAndDoesNotSprint) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({0, 0, 0}, 100);
  w.StepUntilGrown(s);
  SnakeWorld::SteeringOf(s)->direction = {1, 0, 0};
  SnakeWorld::SteeringOf(s)->sprint = true;
  s->controller = nullptr;
  SnakeWorld::PlaceHead(s, {0, 0, 0}, 30);
  w.StepSeconds(2);
  EXPECT_NEAR(Heading(s), 30.0f, 1e-3f);
  EXPECT_EQ(s->speedMultiplier, 1);
}

}  // namespace
}  // namespace wl
