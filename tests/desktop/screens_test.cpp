// The screens around a match: the start-up loading screen, the camera behind the menu, the
// steering control and sprint button each stored setting picks, and how the screens draw.
#include <gtest/gtest.h>

#include <string>

#include "controls/arrow_controller.h"
#include "controls/sprint_control.h"
#include "desktop/desktop_player.h"
#include "match/camera_manager.h"
#include "match/game_manager.h"
#include "menus/loading_progress.h"
#include "menus/menu_camera.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene/art/game_art.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

#if WRENLOOP_HAS_SDL
#include "platform/backend/sdl/offscreen_renderer.h"
#endif

namespace wl {
namespace {

// Each test builds a Scenario, puts a DesktopPlayer on it and steps the game frame by frame,
// waiting for the menu before it goes on to what it checks. Input goes through the player's clicks
// and pointer calls, and results are read straight from the scene objects, or from captured pixels
// in the drawing test. The waits have a frame limit, so a screen that never comes fails the test
// and does not hang it. A null object counts as not showing.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Height is left out because the camera hangs far above the snake it follows. A camera at (3, h,
// 4) over a snake at the origin is 5 away, whatever h is.
float GroundDistance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, 0.0f, a.z - b.z}.magnitude(); }

TEST(ScreensTest, TheLoadingBarFillsSmoothlyAndNeverBackWhileThePoolLoads) {
  Scenario s;
  DesktopPlayer p(s);
  LoadingProgress* bar = s.objects().loadingProgress;
  RectTransform* fill = bar->fill;
  float last = 0.0f;
  int frames = 0;
  while (!On(s.objects().menuUI) && frames < 60 * 20) {
    // Checked before the step: the frame that brings up the menu also ends the loading screen, so
    // a check after it would fail on the last pass.
    EXPECT_TRUE(On(s.objects().loadingUI));
    p.Frame();
    ++frames;
    EXPECT_GE(bar->shown(), last) << "frame " << frames;
    // At 60 frames a second this allows 1.5 of the bar per second, 0.025 a frame, so a full bar
    // takes at least 40 frames. The small extra absorbs float rounding.
    EXPECT_LE(bar->shown() - last, 1.5f / 60.0f + 1e-5f) << "frame " << frames << ": the bar jumped";
    // The fill is drawn by moving its right anchor: a bar at 0.4 ends at 40% of its parent's
    // width.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, bar->shown());
    last = bar->shown();
  }
  ASSERT_TRUE(On(s.objects().menuUI));
  EXPECT_FALSE(On(s.objects().loadingUI));
  // The value on show may still trail its target when the menu appears, so only the pool's share
  // is required of it, while the target itself must be full.
  EXPECT_GE(last, bar->poolShare) << "the pool was made well before the menu showed";
  EXPECT_FLOAT_EQ(bar->Target(), 1.0f);
}

// Two scripts take turns at one main camera: the menu camera moves it until play is pressed, then
// the follow script does.
TEST(ScreensTest, BehindTheMenuTheCameraFollowsAComputerSnakeAndHandsBackAtPlay) {
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  CameraManager* follow = s.objects().match.cameraManager;
  Camera* cam = s.objects().mainCamera;
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  EXPECT_FALSE(follow->enabled()) << "no player to follow behind the menu";
  p.Frames(60 * 4);
  const MenuCamera* menuCam = s.objects().menuCamera;
  ASSERT_NE(menuCam->target(), nullptr);
  EXPECT_FALSE(menuCam->target()->isPlayer);
  const Vector3 look = menuCam->target()->snakeHead->transform()->position() + menuCam->offset;
  // The snake keeps moving while the camera eases after it, so the check allows some lag around
  // the head plus the menu camera's offset.
  EXPECT_LT(GroundDistance(cam->transform()->position(), look), 8.0f) << "the camera keeps up with its snake";
  EXPECT_NEAR(cam->orthographicSize, menuCam->orthographicSize, 0.5f);
  EXPECT_FLOAT_EQ(cam->transform()->position().y, s.tuning().cameraHeight) << "its height never changes";

  p.Click(s.objects().playButton->gameObject());
  // Read straight after the click with no further frames, so the hand-over can't wait for the
  // player's snake to load.
  EXPECT_TRUE(follow->enabled());
  ASSERT_TRUE(p.FramesUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }, 300));
  p.Frames(60);
  EXPECT_LT(GroundDistance(cam->transform()->position(), Snake::player->snakeHead->transform()->position()), 1.0f);
}

// Which steering control and which side of the sprint button each stored setting gives, and
// that a drag on that control turns the snake.
struct SteeringCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // In the cases below, 1 or nothing stored gives the joystick and 0 the arrow controller.
  int mode;  // -1: not stored
  // 0 or nothing stored puts steering on the left half, 1 on the right.
  int hand;  // -1: not stored
  bool joystick;
  bool steeringOnLeft;
};

class SteeringSettingsTest : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(SteeringSettingsTest, TheStoredSettingPicksTheControlAndADragOnItSteers) {
  const SteeringCase c = GetParam();
  ScenarioOptions options;
  options.beforeBuild = [c](PreferenceStore& prefs) {
    if (c.mode >= 0) prefs.SetInt("PREFS_JOYSTICK_CONTROL_MODE", c.mode);
    if (c.hand >= 0) prefs.SetInt("PREFS_JOYSTICK_CONTROL_HAND", c.hand);
  };
  Scenario s(ReturningPlayer(options));
  DesktopPlayer p(s);
  const MatchSceneObjects& m = s.objects().match;
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  // A touch screen: a finger has touched it (and been taken away by the system), so the
  // on-screen controls are up in the match.
  p.PointerDown(7, {1, 1});
  p.Frame([] { Input::PointerCancel(7); });
  p.Click(s.objects().playButton->gameObject());
  ASSERT_TRUE(p.FramesUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }, 300));

  GameObject* active = nullptr;
  const GameObject* controls[] = {m.leftJoyStick->gameObject(), m.rightJoyStick->gameObject(),
                                  m.leftArrowController->gameObject(), m.rightArrowController->gameObject()};
  int activeCount = 0;
  for (const GameObject* o : controls) {
    if (On(o)) {
      active = const_cast<GameObject*>(o);
      ++activeCount;
    }
  }
  ASSERT_EQ(activeCount, 1);
  const bool isJoystick = active->GetComponent<Joystick>() != nullptr;
  EXPECT_EQ(isJoystick, c.joystick);
  const float screenMiddle = static_cast<float>(Screen::width()) * 0.5f;
  EXPECT_EQ(DesktopPlayer::ScreenCentre(active).x < screenMiddle, c.steeringOnLeft);
  const Vector2 sprintAt = DesktopPlayer::ScreenCentre(m.sprintControl->gameObject());
  EXPECT_EQ(sprintAt.x < screenMiddle, !c.steeringOnLeft) << "sprint sits on the other side";
  EXPECT_TRUE(DesktopPlayer::Reachable(m.sprintControl->gameObject()));

  // Drag from the control's middle: right, then down. The snake turns each way. (Free
  // steering starts its drag a little behind the finger along the present heading, so the
  // drag is long enough to outweigh that.)
  const Vector2 from = DesktopPlayer::ScreenCentre(active);
  const float reach = static_cast<float>(Screen::height()) * 0.3f;
  const Vector2 ways[] = {{1, 0}, {0, -1}};
  for (Vector2 way : ways) {
    p.PointerDown(7, from);
    for (int i = 1; i <= 5; ++i) p.PointerMove(7, from + way * (reach * static_cast<float>(i) / 5.0f));
    auto facing = [&] {
      const Vector3 f = Snake::player->snakeHead->transform()->forward();
      return f.x * way.x + f.z * way.y > 0.95f;
    };
    EXPECT_TRUE(p.FramesUntil(facing, 180)) << "dragging towards (" << way.x << ", " << way.y << ")";
    p.PointerUp(7, from + way * reach);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, SteeringSettingsTest,
                         ::testing::Values(SteeringCase{"NothingStored", -1, -1, true, true},
                                           SteeringCase{"JoystickLeftHand", 1, 1, true, false},
                                           SteeringCase{"FreeRightHand", 0, 0, false, true},
                                           SteeringCase{"FreeLeftHand", 0, 1, false, false}),
                         [](const ::testing::TestParamInfo<SteeringCase>& info) { return info.param.name; });

#if WRENLOOP_HAS_SDL
// What the player sees, drawn offscreen: the loading screen, then the menu's green play button
// where the button's rect says, over the arena.
TEST(ScreensTest, TheLoadingScreenAndTheMenuDrawWhereTheirControlsAre) {
  OffscreenRenderer shot;
  ASSERT_TRUE(shot.Open(1280, 720, PaintGameArt));
  {
    // The inner block ends the scenario before the screen size is put back and before the renderer
    // is destroyed.
    Scenario s(ReturningPlayer());
    DesktopPlayer p(s);
    p.Frames(10);
    shot.Render();
    PixelImage loading = shot.Capture();
    const Rgba corner = loading.Get(20, 20);
    // The three channels add up to 765 at most, so this asks for an average below 40.
    EXPECT_LT(corner.r + corner.g + corner.b, 120) << "the loading screen covers the arena in night blue";

    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    p.Frames(30);
    shot.Render();
    PixelImage menu = shot.Capture();
    const Vector2 play = DesktopPlayer::ScreenCentre(s.objects().playButton->gameObject());
    // Left of the caption, inside the button (the image's rows run top-down).
    const Rgba green = menu.Get(static_cast<int>(play.x) - 150, 720 - static_cast<int>(play.y));
    // Brightness alone would let white through, so green must also lead the other channels: at
    // 200, red has to be under 140 and blue under 170.
    EXPECT_GT(green.g, 150);
    EXPECT_GT(green.g, green.r + 60);
    EXPECT_GT(green.g, green.b + 30);
  }
  // The size is shared by the whole process, so later tests need it back.
  Screen::SetSize(1920, 1080);
}
#endif

}  // namespace
}  // namespace wl
