// The player's controller merges this device's controls in a fixed order: the keys and the
// pad, then the mouse pointer, then the on-screen control's fresh write; otherwise the last
// direction given is kept.
#include "controls/local_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "controls/pointer_steering.h"
#include "match/game_manager.h"
#include "match/game_utils.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// Builds a small world with one grown player snake and lets each test play the devices by hand:
// keys and mouse go in through Input, the on-screen control through VirtualInput, and the outcome
// is read back with Ask(). Input, PlayerPrefs and VirtualInput are static, so what one test leaves
// in them would reach the next.
class LocalControllerTest : public ::testing::Test {
 protected:
  LocalControllerTest() {
    // The store is swapped before the first write, so the setting below lands in this fixture's
    // own prefs.
    PlayerPrefs::Use(&prefs);
    // A stored 1 chooses pointer steering outright, so the tests do not depend on the default for
    // the devices seen.
    PlayerPrefs::SetInt(GameUtils::PREFS_POINTER_STEERING, 1);
    Input::Reset();
    w.scene.Build([&] {
      pointer = w.scene.CreateGameObject("Pointer")->AddComponent<PointerSteering>();
      pointer->cam = w.camera;
    });
    local = w.player->GetComponent<LocalController>();
    local->pointer = pointer;
    snake = w.SpawnPlayer({0, 0, 0}, 60);
    // The on-screen control this test plays.
    VirtualInput::RegisterAxis("Horizontal", this);
    VirtualInput::RegisterAxis("Vertical", this);
  }
  ~LocalControllerTest() override {
    Input::Reset();
    // This body runs before the members are destroyed, so PlayerPrefs lets go of prefs while it
    // still exists.
    PlayerPrefs::Use(nullptr);
  }

  // Writes both axes, zeros included, because a write of (0, 0) has a meaning of its own: it takes
  // the heading away instead of keeping the last one.
  static void Control(Vector2 d) {
    VirtualInput::SetAxis("Horizontal", d.x);
    VirtualInput::SetAxis("Vertical", d.y);
  }
  // The mouse at `offset` pixels from the head on the screen; (0, 0) rests in the dead zone.
  void Mouse(Vector2 offset) {
    // The head is projected anew at each call, so the offset holds wherever the snake has moved.
    const Vector3 head = w.camera->WorldToScreenPoint(snake->snakeHead->transform()->position());
    Input::PointerMove(Input::kMousePointerId, Vector2{head.x, head.y} + offset);
  }
  // An ask changes what the controller remembers, so the number and order of these calls is part
  // of each test.
  SteeringIntent Ask() { return local->Intent(*snake); }

  SnakeWorld w;
  PreferenceStore prefs;
  PointerSteering* pointer = nullptr;
  LocalController* local = nullptr;
  Snake* snake = nullptr;
};

TEST_F(LocalControllerTest, TheKeysThenThePointerThenTheOnScreenControlThenTheLastDirection) {
  // One row is the input of a single ask and the heading expected from it; x and z lie in the
  // arena's plane, with the control's y coming out as z.
  struct Case {
    const char* what;
    KeyCode keyA, keyB;
    std::optional<Vector2> control;  // written by the on-screen control before the ask
    Vector2 mouse;                   // from the head, on the screen
    std::optional<int> held;         // a pointer held down at the mouse's place: the mouse or a finger
    bool hasHeading;
    float x, z;
  };
  // Of length 1 (0.36 + 0.64), so scaling to unit length leaves it alone, and unlike any direction
  // the rows steer in, so a kept direction can't be mistaken for a new one.
  const Vector2 last{0.6f, 0.8f};
  const Case cases[] = {
      {"keys alone", KeyCode::RightArrow, KeyCode::None, {}, {0, 0}, {}, true, 1, 0},
      {"keys over the control", KeyCode::UpArrow, KeyCode::None, Vector2{-1, 0}, {0, 0}, {}, true, 0, 1},
      {"keys over the pointer", KeyCode::A, KeyCode::None, {}, {0, 300}, {}, true, -1, 0},
      {"the pointer over the control", KeyCode::None, KeyCode::None, Vector2{0, -1}, {300, 0}, {}, true, 1, 0},
      {"the control's fresh write", KeyCode::None, KeyCode::None, Vector2{0, -1}, {0, 0}, {}, true, 0, -1},
      {"nothing new: the last direction kept", KeyCode::None, KeyCode::None, {}, {0, 0}, {}, true, last.x, last.y},
      {"opposite keys cancel: kept", KeyCode::LeftArrow, KeyCode::RightArrow, {}, {0, 0}, {}, true, last.x, last.y},
      {"the pointer in its dead zone: kept", KeyCode::None, KeyCode::None, {}, {3, 3}, {}, true, last.x, last.y},
      {"a held finger leaves it to the control",
       KeyCode::None,
       KeyCode::None,
       Vector2{-1, 0},
       {300, 0},
       0,
       true,
       -1,
       0},
      {"the mouse's button held (a sprint) keeps the pointer steering",
       KeyCode::None,
       KeyCode::None,
       Vector2{-1, 0},
       {300, 0},
       Input::kMousePointerId,
       true,
       1,
       0},
      {"the joystick let go: no heading", KeyCode::None, KeyCode::None, Vector2{0, 0}, {0, 0}, {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts each row at the same start: mouse at rest, the last direction written and then used up
    // by an ask. Without that ask the write would still be fresh and the rows that expect a kept
    // direction would prove nothing.
    Mouse({0, 0});
    Control(last);
    ASSERT_TRUE(Ask().hasHeading);
    Input::KeyDown(c.keyA);
    Input::KeyDown(c.keyB);
    Mouse(c.mouse);
    // Pressed where the mouse already is, so the move has to come first. In the finger row that
    // place is 300 pixels to the right: obeying it would give x = 1, while the control's write
    // gives the expected -1.
    if (c.held) Input::PointerDown(*c.held, Input::mousePosition());
    if (c.control) Control(*c.control);
    const SteeringIntent intent = Ask();
    EXPECT_EQ(intent.hasHeading, c.hasHeading);
    EXPECT_NEAR(intent.heading.x, c.x, 1e-4f);
    EXPECT_EQ(intent.heading.y, 0.0f);
    EXPECT_NEAR(intent.heading.z, c.z, 1e-4f);
    // Whatever the row pressed is let go, or it would steer in the rows after it.
    Input::KeyUp(c.keyA);
    Input::KeyUp(c.keyB);
    if (c.held) Input::PointerUp(*c.held, Input::mousePosition());
  }
}

TEST_F(LocalControllerTest, ReleasingAKeyKeepsItsDirectionSoTheSnakeKeepsItsHeading) {
  // Written but not asked for before the key goes down. The key's ask gives (-1, 0), and the two
  // asks after the release must still give it, not fall back to this older write.
  Control({0.25f, 0.25f});
  Input::KeyDown(KeyCode::LeftArrow);
  Ask();
  Input::KeyUp(KeyCode::LeftArrow);
  Ask();
  const SteeringIntent intent = Ask();
  EXPECT_TRUE(intent.hasHeading);
  EXPECT_FLOAT_EQ(intent.heading.x, -1.0f);
  EXPECT_FLOAT_EQ(intent.heading.z, 0.0f);
}

TEST_F(LocalControllerTest, WithNoSteeringControlUpNoDeviceSteers) {
  Control({1, 0});
  ASSERT_TRUE(Ask().hasHeading);
  VirtualInput::UnregisterAxis("Horizontal", this);
  VirtualInput::UnregisterAxis("Vertical", this);
  // The key is held while both axes are gone, so the missing heading comes from the missing
  // control and not from idle devices.
  Input::KeyDown(KeyCode::UpArrow);
  EXPECT_FALSE(Ask().hasHeading);
  Input::KeyUp(KeyCode::UpArrow);
  // A control coming up again starts at rest: nothing left over from before.
  VirtualInput::RegisterAxis("Horizontal", this);
  VirtualInput::RegisterAxis("Vertical", this);
  EXPECT_FALSE(Ask().hasHeading);
}

TEST_F(LocalControllerTest, SprintIsTheSprintControlsRequest) {
  EXPECT_FALSE(Ask().sprint);
  // The request goes through the game manager, not through a key, and the next ask reports it.
  w.gm->SnakeSpeedManager(true);
  EXPECT_TRUE(Ask().sprint);
  w.gm->SnakeSpeedManager(false);
  EXPECT_FALSE(Ask().sprint);
}

TEST_F(LocalControllerTest, TheKeysTurnThePlayersSnake) {
  w.StepUntilGrown(snake);
  Input::KeyDown(KeyCode::RightArrow);
  w.StepFrame();
  // Follows a key all the way to the head: the angle runs from +z towards +x, so right (1, 0) is
  // 90 degrees and down (0, -1) is 180.
  EXPECT_FLOAT_EQ(snake->snakeHead->targetEulerY, 90.0f);
  Input::KeyUp(KeyCode::RightArrow);
  Input::KeyDown(KeyCode::S);
  w.StepFrame();
  EXPECT_FLOAT_EQ(snake->snakeHead->targetEulerY, 180.0f);
}

}  // namespace
}  // namespace wl
