#pragma once
// The match controller: the face the rest of the game knows the match by. It starts a match,
// ends it when the player's snake dies, restarts it or goes back to the menu, runs the duel's
// steps, and answers what the snakes tell the match. The state behind its fields lives with
// their owners: the match (its terms, flow, duel session and the humans with their runs,
// match/match.h) and the screen routing (which screens are on, match/screen_routing.h); the
// fields are references to it under the names the rest of the game uses.
#include <cstdint>
#include <string>
#include <vector>

#include "match/match.h"
#include "match/screen_routing.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"

namespace wl {

class Camera;
struct CrownChanged;
class GameObject;
class PlayerStatsManager;
class Snake;
struct SnakeTouched;
class Text;

class GameManager : public Behaviour {
  // First: most fields below refer into these, where the state lives.
  Match match_;
  ScreenRouting screens_;

 public:
  static constinit thread_local GameManager* instance;
  static GameManager* Instance() { return instance; }

  bool dev_SpeedUp = false;  // the player's sprint request, true while the sprint control is held
  GameObject*& playerSnake = match_.local().snakeObject;  // one persistent object, reused for every match
  GameObject*& mainMenuCanvas = screens_.mainMenuCanvas;
  GameObject*& settingsCanvas = screens_.settingsCanvas;
  GameObject*& InGameCanvas = screens_.InGameCanvas;
  GameObject*& InGameJoystickCanvas = screens_.InGameJoystickCanvas;
  GameObject*& inGameJoystickHomeButton = screens_.inGameJoystickHomeButton;
  GameObject*& gameOverCanvas = screens_.gameOverCanvas;
  GameObject*& gameOverDuelCanvas = screens_.gameOverDuelCanvas;
  GameObject*& duelWonImage = screens_.duelWonImage;
  GameObject*& gameOverImage = screens_.gameOverImage;
  GameObject*& maskCanvas = screens_.maskCanvas;
  GameObject*& skinsCanvas = screens_.skinsCanvas;
  GameObject*& scoreboardCanvas = screens_.scoreboardCanvas;
  GameObject*& scoreboardCanvas_Duel = screens_.scoreboardCanvas_Duel;
  GameObject*& snakeLooknFellBoard = screens_.snakeLooknFellBoard;
  GameObject*& loadingGUI = screens_.loadingGUI;
  GameObject*& duelModeObject = match_.duel.duelModeObject;
  Text*& InGameLenghtText = screens_.InGameLenghtText;
  Text*& GameOverLenghtText = screens_.GameOverLenghtText;
  std::string leaderboard;
  // The platform's identifier of the high-score leaderboard, set per build; becomes
  // `leaderboard` at start-up.
  std::string highScoreLeaderboard;
  GameObject*& Speed = screens_.Speed;
  int32_t playerMaskNo = -1;  // -1: no mask chosen on the mask screen
  GameObject*& DB1 = screens_.DB1;
  GameObject*& DB2 = screens_.DB2;
  GameObject*& DB3 = screens_.DB3;
  GameObject*& DB4 = screens_.DB4;
  GameObject*& loadingOverlay = screens_.loadingOverlay;
  GameObject*& duelTimer = screens_.duelTimer;
  GameObject*& duelReadyCount = screens_.duelReadyCount;
  Camera*& cam = match_.terms.camera;
  Vector3& snakeLooknFeel_DefaultPos = screens_.snakeLooknFeel_DefaultPos;
  Vector3& snakeLooknFeel_SkinsPos = screens_.snakeLooknFeel_SkinsPos;
  Vector3& snakeLooknFeel_DefaultScale = screens_.snakeLooknFeel_DefaultScale;
  Vector3& snakeLooknFeel_SkinsScale = screens_.snakeLooknFeel_SkinsScale;
  bool& speedCheck = screens_.speedCheck;
  int32_t& lastSnakePoints =
      match_.local().run.nextLifePoints;  // points the player's snake gets at its next activation
  bool& isDuelModeOn = match_.terms.duelModeOn;
  bool& isDuelTimerOver = match_.terms.duelTimerOver;
  Vector3& duelScreenOffsetPosition = match_.terms.duelScreenOffset;
  bool& isPlayerActive = match_.local().run.active;  // from AddPlayer until the game-over event
  float& MaxSnakeScale = match_.terms.maxSnakeScale;
  PlayerStatsManager* _statsManager = nullptr;
  int32_t& PlayerKills = match_.local().run.kills;
  int64_t& SurvivalTimeTicks = match_.local().run.survivalTicks;  // 100 ns ticks
  int64_t& TopOneTimeTicks = match_.local().run.topOneTicks;      // 100 ns ticks
  bool& _isTopOneTrackingEnabled = match_.local().run.topOneTracking;
  int64_t& TopOneStartTime = match_.local().run.topOneStartTicks;  // clock ticks

  GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  Match& match() { return match_; }

  bool IsPlayerActive() const { return isPlayerActive; }
  void SetIsPlayerActive(bool value) { isPlayerActive = value; }

  // Start-up.
  void Initialize();

  // Starting a match.
  void OnPlayButton();
  void NormalPlayButtonTrigger();
  void PlayWithVantorCalled();
  void DummyVantorButtonTrigger();
  void VantorPlayCall();
  void ReplayGame();
  void OnPlayWithAI();
  void OnGameStarted();
  void AddPlayer();
  void EnableHomeButton();

  // During a match.
  void SnakeSpeedManager(bool anyValue);
  void SpeedUp();
  void SpeedDown();
  void DestroySnake(Snake* snake);
  void OnGameOver_Event();

  // Game-over screen.
  void OnGameOverPlayButton();
  void OnReplayButtonPressed();
  void WatchRewardedVideo();
  void KillAllSnakes();
  void DisableLoading();
  void ResetData();

  // Review dialog.
  void OnReviewYes();
  void OnReviewNo();
  void OnGiveReview();
  void OnReviewSend();
  void HideDB();

  // Look screens.
  void onMaskClick();
  void OnSkinsClick();
  void GoToHome();

  // Run statistics.
  void HandleStats();
  void IncreaseSurvivingTime();
  void StartTopOneTracking();
  void StopTopOneTracking();

  // Duel.
  void EnableDuelObject();
  void DuelModeClicked();
  void StartDuelMode();
  void DuelModeWon();
  void GameOverDuel();
  void DestroyAllSnakesDuel();
  // Every bot but `winner` (the one the time-out decision found ahead) leaves the arena.
  void DestroyAllExceptWinnerDuel(GameObject* winner);
  void Restart_Duel();
  void DuelModeRestart();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Arena-clearing routines: the snakes in use die as restart deaths, as many a frame as the
  // pool's frame budget allows.
  Routine killAllSnakesGameOver();
  Routine killAllSnakes();
  // Kills the snakes in use as restart deaths, until none is left.
  Routine KillUsedSnakes();
  Snake* PlayerSnakeComponent() const;
  // What the snakes and the pool tell the match, answered as they used to call it.
  void SubscribeToSnakes();
  void OnSnakeActivated(Snake* snake);
  void OnSnakeDied(Snake* snake);
  void OnSnakeTouched(const SnakeTouched& touch);
  void OnCrownChanged(const CrownChanged& change);
  // The first steps of both ways out of a duel's game-over screen: the arena is cleared and
  // the duel ended behind the loading screen.
  void LeaveDuel();
  // A duel left for the menu closes no run, and its kills and times must not count towards
  // the next one either.
  void DiscardDuelRun();
  std::vector<EventBus::Subscription> subscriptions_;
};

}  // namespace wl
