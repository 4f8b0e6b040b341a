// Whole matches played through the same input path as the desktop window: clicks at the
// controls' places on screen, keys mapped onto steering and sprint, typed text, at the two
// window sizes the game is shown at most. Every step checks which screens are up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/sprint_control.h"
#include "desktop/desktop_player.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "population/scoreboard_highlight.h"
#include "scene/house_ad_view.h"
#include "scene/match_objects.h"
#include "scene/service_screens.h"
#include "scene/ui_kit.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

struct WindowSize {
  int width, height;
};

// Sets the screen size for one test and puts the headless default back afterwards.
struct ScreenSizeScope {
  explicit ScreenSizeScope(WindowSize size) { Screen::SetSize(size.width, size.height); }
  ~ScreenSizeScope() { Screen::SetSize(1920, 1080); }
};

GameObject* Find(Scene& scene, const std::string& name) {
  GameObject* o = scene.Find(name);
  EXPECT_NE(o, nullptr) << name;
  return o;
}

// A descendant by name, shown or not.
const GameObject* FindChild(const GameObject* root, const std::string& name) {
  for (Transform* child : root->transform()->children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (const GameObject* deeper = FindChild(child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

class DesktopPlayTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  GameManager* gm() const { return GameManager::instance; }
  Snake* player() const { return s.objects().playerSnake; }
  Vector3 heading() const { return player()->snakeHead->transform()->forward(); }

  void ReachMenu() {
    EXPECT_TRUE(On(s.objects().loadingUI));
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    EXPECT_FALSE(On(s.objects().loadingUI));
    EXPECT_FALSE(On(gm()->InGameCanvas));
  }
  void ExpectInMatch() {
    EXPECT_TRUE(On(gm()->InGameCanvas));
    EXPECT_TRUE(On(gm()->scoreboardCanvas));
    EXPECT_TRUE(On(gm()->InGameJoystickCanvas));
    EXPECT_FALSE(On(s.objects().menuUI));
    EXPECT_FALSE(On(gm()->gameOverCanvas));
    EXPECT_TRUE(gm()->isPlayerActive);
  }
  // Waits for the next match to start (noting the points the snake starts with) and for the
  // snake to be grown.
  void WaitUntilPlaying() {
    ASSERT_TRUE(p.FramesUntil([&] { return On(gm()->playerSnake) && gm()->isPlayerActive; }, 300));
    startPoints = player()->points;
    ASSERT_TRUE(p.FramesUntil([&] { return player()->isLoaded; }, 300));
    ExpectInMatch();
  }
  // Holds a steering key until the head points along `axis` (x or z), then lets go.
  bool SteerWithKey(KeyCode key, bool alongX, float sign) {
    p.HoldKey(key);
    bool turned = p.FramesUntil([&] { return (alongX ? heading().x : heading().z) * sign > 0.95f; }, 180);
    p.ReleaseKey(key);
    return turned;
  }
  // The player's head put onto the middle of a computer snake's body: a deadly contact.
  void RunIntoAComputerSnake() {
    Snake* victim = nullptr;
    auto findVictim = [&] {
      for (Snake* snake : Population::instance->allSnakes) {
        // Long enough that its middle lies well behind its head: a head touched is a head-on.
        if (snake->isPlayer || snake->dieing || snake->snakePieces.size() < 8) continue;
        if (victim == nullptr || snake->snakePieces.size() > victim->snakePieces.size()) victim = snake;
      }
      return victim != nullptr;
    };
    // A freshly refilled arena's snakes are still growing their bodies.
    ASSERT_TRUE(p.FramesUntil(findVictim, 600));
    const Vector3 body = victim->snakePieces[victim->snakePieces.size() / 2]->transform()->position();
    player()->snakeHead->transform()->SetPosition(body);
    ASSERT_TRUE(p.FramesUntil([&] { return player()->dieing; }, 3)) << "the contact did not kill";
    ASSERT_TRUE(p.FramesUntil([&] { return On(gm()->gameOverCanvas); }, 120));
    EXPECT_FALSE(On(gm()->InGameCanvas));
    EXPECT_FALSE(On(gm()->InGameJoystickCanvas));
    EXPECT_FALSE(On(gm()->scoreboardCanvas));
    EXPECT_FALSE(gm()->isPlayerActive);
    EXPECT_EQ(gm()->GameOverLenghtText->text, std::to_string(player()->points));
  }
  // The house ad of every game over covers the game-over screen, once it has been read for
  // 1.5 s, until the player closes it, which it allows from 2 s on.
  void CloseTheInterstitial(bool withKeys) {
    const ServiceSceneObjects& services = s.objects().services;
    GameObject* card = services.adView->interstitial;
    ASSERT_TRUE(p.FramesUntil([&] { return On(card); }, 2 * 60)) << "no interstitial at the game over";
    EXPECT_FALSE(DesktopPlayer::Reachable(Find(s.scene(), "ReplayButton"))) << "the ad covers the game over";
    GameObject* close = services.interstitialClose->gameObject();
    EXPECT_FALSE(On(close));
    ASSERT_TRUE(p.FramesUntil([&] { return On(close); }, 60 * 3));
    if (withKeys) {
      p.PressKey(KeyCode::Escape);
    } else {
      ASSERT_TRUE(DesktopPlayer::Reachable(close));
      p.Click(close);
    }
    EXPECT_FALSE(On(card));
    EXPECT_TRUE(On(gm()->gameOverCanvas)) << "closing the ad leaves the game over where it was";
  }
  // The scoreboard picks out the player's row, or, with the player off the board, shows the
  // player's place under it.
  void ExpectPlayerOnBoard(bool onBoard) {
    const int place = ScoreboardHighlight::PlayerPlace();
    const std::vector<Text*>& names = Population::instance->nameText;
    ASSERT_EQ(place <= static_cast<int>(names.size()), onBoard) << "place " << place;
    const GameObject* own = FindChild(gm()->scoreboardCanvas, "ScoreboardCanvasOwn");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->activeSelf(), !onBoard);
    int highlighted = 0;
    for (const Text* name : names) {
      if (name->color == ui::kPlayerRow) {
        ++highlighted;
        EXPECT_EQ(name->text, player()->snakeName);
      }
    }
    EXPECT_EQ(highlighted, onBoard ? 1 : 0);
    if (!onBoard) {
      EXPECT_EQ(Find(s.scene(), "OwnName")->GetComponent<Text>()->text, player()->snakeName);
      EXPECT_EQ(Find(s.scene(), "OwnPlace")->GetComponent<Text>()->text, std::to_string(place));
      int32_t ranked = 0;
      Population::instance->RankOf(player()->snakeName, &ranked);
      EXPECT_EQ(Find(s.scene(), "OwnScore")->GetComponent<Text>()->text, std::to_string(ranked));
    }
  }
  void GoHomeAndReachMenu() {
    EXPECT_TRUE(On(gm()->loadingGUI)) << "the arena is cleared behind the loading screen";
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI) && !On(gm()->loadingGUI); }, 600));
    EXPECT_FALSE(On(gm()->gameOverCanvas));
    EXPECT_FALSE(On(gm()->InGameCanvas));
    EXPECT_FALSE(gm()->isPlayerActive);
  }

  ScreenSizeScope size_{GetParam()};
  Scenario s{ReturningPlayer()};
  DesktopPlayer p{s};
  int32_t startPoints = 0;  // of the last match started
};

TEST_P(DesktopPlayTest, ClickPlaySteerSprintEatDieAndClickReplay) {
  ReachMenu();
  GameObject* play = s.objects().playButton->gameObject();
  ASSERT_TRUE(DesktopPlayer::Reachable(play)) << "the play button is covered or off screen";

  // A run resumed with 300 points, so sprinting has points to spend.
  gm()->lastSnakePoints = 300;
  p.Click(play);
  ExpectInMatch();
  EXPECT_EQ(PlayerPrefs::GetInt("VantorModeSelected", -1), 0) << "the menu's play button plays the normal mode";
  WaitUntilPlaying();
  EXPECT_EQ(gm()->InGameLenghtText->text, std::to_string(player()->points));
  // Only the first, biggest computer snakes are in yet: the player is on the board, picked out.
  p.Frames(2);
  ExpectPlayerOnBoard(true);

  // The arrow keys steer.
  EXPECT_TRUE(SteerWithKey(KeyCode::RightArrow, true, 1.0f)) << "right arrow";
  EXPECT_TRUE(SteerWithKey(KeyCode::UpArrow, false, 1.0f)) << "up arrow";
  EXPECT_TRUE(SteerWithKey(KeyCode::A, true, -1.0f)) << "A";

  // Space sprints while held: the indicator shows and the points run down.
  const int32_t beforeSprint = player()->points;
  p.HoldKey(KeyCode::Space);
  EXPECT_TRUE(gm()->dev_SpeedUp);
  p.Frames(90);
  EXPECT_TRUE(On(gm()->Speed));
  EXPECT_LT(player()->points, beforeSprint);
  p.ReleaseKey(KeyCode::Space);
  EXPECT_FALSE(gm()->dev_SpeedUp);
  p.Frame();
  EXPECT_FALSE(On(gm()->Speed));
  EXPECT_EQ(gm()->InGameLenghtText->text, std::to_string(player()->points));

  // With a mouse and no touch, the on-screen controls are out of sight; a finger's first touch
  // brings them up, and then holding the sprint button with a finger sprints too.
  GameObject* sprint = s.objects().match.sprintControl->gameObject();
  EXPECT_FALSE(DesktopPlayer::Reachable(sprint));
  p.PointerDown(3, {1, 1});
  p.PointerUp(3, {1, 1});
  ASSERT_TRUE(DesktopPlayer::Reachable(sprint));
  const Vector2 sprintAt = DesktopPlayer::ScreenCentre(sprint);
  p.PointerDown(3, sprintAt);
  p.Frames(5);
  EXPECT_TRUE(gm()->dev_SpeedUp);
  p.PointerUp(3, sprintAt);
  EXPECT_FALSE(gm()->dev_SpeedUp);

  // More snakes have come in since, all bigger: the player's place shows under the board.
  ExpectPlayerOnBoard(false);

  // A pellet just ahead is eaten: the points go up and the label follows.
  const int32_t beforeMeal = player()->points;
  const Vector3 ahead = player()->snakeHead->transform()->position() + heading() * 1.5f;
  ASSERT_NE(FoodManager::instance->SpawnFood(6.0f, Color::red(), ahead, false), nullptr);
  ASSERT_TRUE(p.FramesUntil([&] { return player()->points > beforeMeal; }, 60));
  p.Frame();
  EXPECT_EQ(gm()->InGameLenghtText->text, std::to_string(player()->points));

  RunIntoAComputerSnake();
  CloseTheInterstitial(false);
  GameObject* replay = Find(s.scene(), "ReplayButton");
  ASSERT_TRUE(DesktopPlayer::Reachable(replay));
  p.Click(replay);
  EXPECT_FALSE(On(gm()->gameOverCanvas));
  EXPECT_TRUE(On(gm()->loadingGUI));
  WaitUntilPlaying();
  EXPECT_FALSE(On(gm()->loadingGUI));
  EXPECT_EQ(startPoints, std::max(50, player()->startingPoints)) << "a replay starts a new run";

  // The home control shows from 3 s in, but Escape goes home from the match's first frames.
  EXPECT_FALSE(On(gm()->inGameJoystickHomeButton));
  p.PressKey(KeyCode::Escape);
  EXPECT_FALSE(gm()->isPlayerActive) << "Escape leaves the match before the home control shows";
  GoHomeAndReachMenu();
  // Once the control shows, Escape presses it just the same.
  p.Click(s.objects().playButton->gameObject());
  WaitUntilPlaying();
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm()->inGameJoystickHomeButton); }, 60 * 4));
  p.PressKey(KeyCode::Escape);
  GoHomeAndReachMenu();
}

TEST_P(DesktopPlayTest, KeyboardOnlyEnterPlaysContinueResumesAndEscapeGoesHome) {
  ReachMenu();
  p.PressKey(KeyCode::Return);
  WaitUntilPlaying();
  p.Frames(30);
  RunIntoAComputerSnake();
  CloseTheInterstitial(true);
  const int32_t resumeWith = gm()->lastSnakePoints;

  // Replay has the focus; one step right is Continue, whose rewarded card counts down first.
  p.PressKey(KeyCode::RightArrow);
  p.PressKey(KeyCode::Return);
  EXPECT_FALSE(On(gm()->gameOverCanvas));
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().services.adView->rewarded); }, 3));
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm()->loadingOverlay); }, 60 * 6)) << "the continue's overlay";
  WaitUntilPlaying();
  EXPECT_FALSE(On(gm()->loadingOverlay));
  EXPECT_EQ(startPoints, std::max(resumeWith, player()->startingPoints))
      << "the run goes on with the points of its last contact";

  RunIntoAComputerSnake();
  CloseTheInterstitial(true);
  p.PressKey(KeyCode::Escape);
  GoHomeAndReachMenu();
}

TEST_P(DesktopPlayTest, TheNameTypedInTheMenuNamesTheSnakeAndAnEmptyOneIsNotStored) {
  ReachMenu();
  InputField* field = s.objects().nameField;
  ASSERT_TRUE(DesktopPlayer::Reachable(field->gameObject()));
  EXPECT_EQ(field->text(), "") << "no stored name: the field starts empty";

  p.Click(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(EventSystem::current->wantsTextInput());
  p.Type("Ada W");
  p.PressKey(KeyCode::Escape);  // ends the edit only
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Ada W");
  EXPECT_TRUE(On(s.objects().menuUI)) << "Escape leaves the field, not the menu";

  // Enter, as the menu's hint says, keeps the name and plays.
  p.Click(field->gameObject());
  p.Type("!");
  p.PressKey(KeyCode::Return);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Ada W!");
  WaitUntilPlaying();
  EXPECT_EQ(player()->snakeName, "Ada W!");
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm()->inGameJoystickHomeButton); }, 60 * 4));
  p.Click(gm()->inGameJoystickHomeButton);
  GoHomeAndReachMenu();

  // Cleared and left: the stored name stays.
  p.Click(field->gameObject());
  for (int i = 0; i < 6; ++i) p.PressKey(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
  p.Click(s.objects().playButton->gameObject());  // pressing elsewhere ends the edit, and plays
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Ada W!");
  WaitUntilPlaying();
  EXPECT_EQ(player()->snakeName, "Ada W!");

  // The in-game home control, clicked once it shows, leaves the match for the menu.
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm()->inGameJoystickHomeButton); }, 60 * 4));
  ASSERT_TRUE(DesktopPlayer::Reachable(gm()->inGameJoystickHomeButton));
  p.Click(gm()->inGameJoystickHomeButton);
  GoHomeAndReachMenu();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, DesktopPlayTest, ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace wl
