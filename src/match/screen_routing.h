#pragma once
// Which of the match's screens are on: each step of the match switches its screens' objects on
// and off in a fixed order, and this keeps those orders, one operation per step. It holds no
// game rule: what happens in the match is the match controller's, and a match built without
// screens simply has none to switch.
#include <cstdint>

#include "platform/math/vector3.h"

namespace wl {

class GameObject;
class Text;

class ScreenRouting {
 public:
  GameObject* mainMenuCanvas = nullptr;
  GameObject* settingsCanvas = nullptr;
  GameObject* InGameCanvas = nullptr;
  GameObject* InGameJoystickCanvas = nullptr;
  GameObject* inGameJoystickHomeButton = nullptr;
  GameObject* gameOverCanvas = nullptr;
  GameObject* gameOverDuelCanvas = nullptr;
  GameObject* duelWonImage = nullptr;
  GameObject* gameOverImage = nullptr;
  GameObject* maskCanvas = nullptr;
  GameObject* skinsCanvas = nullptr;
  GameObject* scoreboardCanvas = nullptr;
  GameObject* scoreboardCanvas_Duel = nullptr;
  GameObject* snakeLooknFellBoard = nullptr;  // the look board; its Image is the background
  GameObject* loadingGUI = nullptr;
  Text* InGameLenghtText = nullptr;
  Text* GameOverLenghtText = nullptr;
  GameObject* Speed = nullptr;  // sprint indicator
  GameObject* DB1 = nullptr;    // review dialog: question
  GameObject* DB2 = nullptr;    // invitation to rate
  GameObject* DB3 = nullptr;    // feedback
  GameObject* DB4 = nullptr;    // thank-you
  GameObject* loadingOverlay = nullptr;
  GameObject* duelTimer = nullptr;
  GameObject* duelReadyCount = nullptr;
  Vector3 snakeLooknFeel_DefaultPos{};
  Vector3 snakeLooknFeel_SkinsPos{};
  Vector3 snakeLooknFeel_DefaultScale = Vector3::one();
  Vector3 snakeLooknFeel_SkinsScale = Vector3::one();
  bool speedCheck = false;  // the sprint indicator is shown

  static void SetActive(GameObject* object, bool active);
  static bool ActiveInScene(const GameObject* object);

  // A match starts: the menu's screens go (before its player's snake comes into play), then
  // the match's come (after).
  void LeaveMenuForMatch();
  void ShowMatchScreens();
  void ShowHomeButton();
  void ShowSprint(bool sprinting);
  void ShowPoints(int32_t points);
  // The player's snake died in a normal match: every play screen goes (the game-over screen
  // itself is on by then).
  void HideForGameOver();
  // The game-over screens go as the player replays.
  void HideGameOverScreens();
  // Back at the menu, the arena behind it.
  void ShowMenu();
  void ShowLoading(bool shown);
  void ShowJoystick(bool shown);

  // The review dialog's steps.
  void ReviewAnswered(bool liked);
  void ReviewRated();
  void ReviewSent();
  void HideThanks();

  // The look screens.
  void ShowMasks();
  void ShowSkins();
  void ShowHomeFromLook();

  // The duel's screens.
  void LeaveMenuForDuel();
  void ShowDuelPlay();
  void ShowDuelWon();
  // After the duel's game-over screen itself is on.
  void ShowDuelLost();
  // The result card's picture back to "game over", for the next duel or match.
  void ShowGameOverImage();
  void HideDuelTimer();
  // A duel is left: its result screen goes, the loading screen comes.
  void LeaveDuelScreens();

 private:
  void SetLookBoard(Vector3 localPosition, bool backgroundOn, Vector3 localScale);
  // The duel scoreboard goes as the duel's won or lost screen comes up.
  void HideDuelScoreboard();
};

}  // namespace wl
