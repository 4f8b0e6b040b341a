#pragma once
// The match controller: starts a match, ends it when the player's snake dies, restarts it or
// goes back to the menu, and switches the screens by activating and deactivating their
// objects. It also holds the run state other components read: the sprint request, the points
// the player's next snake starts with, the duel flags, the chosen mask and the run counters.
#include <cstdint>
#include <string>
#include <vector>

#include "match/match.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"

namespace wl {

class Camera;
class DuelModeController;
class GameObject;
class PlayerStatsManager;
class Snake;
class Text;

class GameManager : public Behaviour {
  // First: the fields below that live in the match refer into it.
  Match match_;

 public:
  static GameManager* instance;
  static GameManager* Instance() { return instance; }

  bool& dev_SpeedUp = match_.terms.playerSprint;  // the player's sprint request, true while the sprint control is held
  GameObject* playerSnake = nullptr;              // one persistent object, reused for every match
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
  GameObject* duelModeObject = nullptr;
  Text* InGameLenghtText = nullptr;
  Text* GameOverLenghtText = nullptr;
  std::string leaderboard;
  // The platform's identifier of the high-score leaderboard, set per build; becomes
  // `leaderboard` at start-up.
  std::string highScoreLeaderboard;
  GameObject* Speed = nullptr;  // sprint indicator
  int32_t playerMaskNo = -1;    // -1: no mask chosen on the mask screen
  GameObject* DB1 = nullptr;    // review dialog: question
  GameObject* DB2 = nullptr;    // invitation to rate
  GameObject* DB3 = nullptr;    // feedback
  GameObject* DB4 = nullptr;    // thank-you
  GameObject* loadingOverlay = nullptr;
  GameObject* duelTimer = nullptr;
  GameObject* duelReadyCount = nullptr;
  Camera*& cam = match_.terms.camera;
  Vector3 snakeLooknFeel_DefaultPos{};
  Vector3 snakeLooknFeel_SkinsPos{};
  Vector3 snakeLooknFeel_DefaultScale = Vector3::one();
  Vector3 snakeLooknFeel_SkinsScale = Vector3::one();
  bool speedCheck = false;
  int32_t lastSnakePoints = 50;  // points the player's snake gets at its next activation
  bool& isDuelModeOn = match_.terms.duelModeOn;
  bool& isDuelTimerOver = match_.terms.duelTimerOver;
  Vector3 duelScreenOffsetPosition{};
  bool isPlayerActive = false;  // from AddPlayer until the game-over event
  float& MaxSnakeScale = match_.terms.maxSnakeScale;
  PlayerStatsManager* _statsManager = nullptr;
  int32_t PlayerKills = 0;
  int64_t SurvivalTimeTicks = 0;  // 100 ns ticks
  int64_t TopOneTimeTicks = 0;    // 100 ns ticks
  bool _isTopOneTrackingEnabled = false;
  int64_t TopOneStartTime = 0;  // clock ticks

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
  // Arena-clearing routines: one snake in use dies per frame.
  Routine killAllSnakesGameOver();
  Routine killAllSnakes();
  // Kills the snakes in use, one per frame, as restart deaths, until none is left.
  Routine KillUsedSnakesOnePerFrame();
  Snake* PlayerSnakeComponent() const;
  // What the snakes tell the match, answered as the snakes used to call it.
  void SubscribeToSnakes();
  std::vector<EventBus::Subscription> subscriptions_;
  DuelModeController* DuelController() const;
  // The first steps of both ways out of a duel's game-over screen: the arena is cleared and
  // the duel ended behind the loading screen.
  void LeaveDuel();
  // A duel left for the menu closes no run, and its kills and times must not count towards
  // the next one either.
  void DiscardDuelRun();
  // The duel scoreboard goes as the duel's won or lost screen comes up.
  void HideDuelScoreboard();
  // A bot taken out of the duel for good: out of every list, then destroyed.
  void DiscardDuelBot(GameObject* bot);
  void SetLookBoard(Vector3 localPosition, bool backgroundOn, Vector3 localScale);
};

}  // namespace wl
