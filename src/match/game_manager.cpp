#include "match/game_manager.h"

#include <string>
#include <vector>

#include "food/food_manager.h"
#include "match/duel_mode_controller.h"
#include "match/match_events.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/player_name.h"
#include "population/population.h"
#include "progress/player_stats_manager.h"
#include "snake/constants.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_manager.h"

namespace wl {

GameManager* GameManager::instance = nullptr;

namespace {

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

bool ActiveInScene(const GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

}  // namespace

void GameManager::Awake() {
  instance = this;
  MatchTerms::Bind(&match_.terms);
  SubscribeToSnakes();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (MatchTerms::Bound() == &match_.terms) MatchTerms::Bind(nullptr);
  subscriptions_.clear();
}

void GameManager::SubscribeToSnakes() {
  EventBus& events = match_.terms.events;
  subscriptions_.push_back(events.Subscribe<SnakeActivated>([this](const SnakeActivated& e) {
    dev_SpeedUp = false;
    e.snake->points = lastSnakePoints;
  }));
  subscriptions_.push_back(events.Subscribe<SnakeDied>([this](const SnakeDied& e) {
    Snake* snake = e.victim;
    if (snake->isPlayer && snake->isDuelOn) {
      GameOverDuel();
      return;
    }
    DestroySnake(snake);
    if (!snake->isPlayer) return;
    SetActive(gameOverCanvas, true);
    OnGameOver_Event();
  }));
  subscriptions_.push_back(events.Subscribe<SnakeTouched>([this](const SnakeTouched& e) {
    if (e.toucher->isPlayer) lastSnakePoints = e.toucherPoints;
    if (e.touched != nullptr && e.touched->isPlayer) PlayerKills = PlayerKills + 1;
  }));
  subscriptions_.push_back(events.Subscribe<CrownChanged>([this](const CrownChanged& e) {
    if (e.crowned) {
      StartTopOneTracking();
    } else {
      StopTopOneTracking();
    }
  }));
  subscriptions_.push_back(events.Subscribe<DuelWon>([this](const DuelWon&) { DuelModeWon(); }));
  subscriptions_.push_back(events.Subscribe<DuelTimeUp>([this](const DuelTimeUp& e) {
    if (e.winner == nullptr) {
      DestroyAllSnakesDuel();
      return;
    }
    DestroyAllExceptWinnerDuel(e.winner);
    GameOverDuel();
  }));
}

void GameManager::Start() {
  SetActive(loadingOverlay, false);
  Initialize();
}

Snake* GameManager::PlayerSnakeComponent() const {
  return playerSnake != nullptr ? playerSnake->GetComponent<Snake>() : nullptr;
}

// ---- start-up and per frame ----

void GameManager::Initialize() {
  // A continue was granted but the run never resumed (the game was closed in between).
  if (PlayerPrefs::GetInt("WatchedAd", 0) == 1) OnPlayWithAI();
  leaderboard = highScoreLeaderboard;
  if (PlayerPrefs::GetInt("PlayerdFirstTime", 0) != 1) return;
  if (PlayerPrefs::GetInt("AutomaticPlay", 0) == 1) {
    VantorPlayCall();
    return;
  }
  PlayerPrefs::SetInt("AutomaticPlay", 1);
  PlayerPrefs::Save();
}

void GameManager::Update() {
  if (dev_SpeedUp) {
    SpeedUp();
  } else {
    SpeedDown();
  }
  if (Snake::player != nullptr) {
    if (PlayerPrefs::GetInt("WatchedAd", 0) == 1) {
      dev_SpeedUp = false;
      PlayerPrefs::SetInt("WatchedAd", 0);
    }
    const std::string points = std::to_string(Snake::player->points);
    if (InGameLenghtText != nullptr) InGameLenghtText->text = points;
    if (GameOverLenghtText != nullptr) GameOverLenghtText->text = points;
  }
  if (isDuelModeOn && isDuelTimerOver) {
    if (SnakeManager::instance != nullptr) SnakeManager::instance->DuelTimerOverDecision();
    isDuelTimerOver = false;
  }
}

// ---- starting a match ----

void GameManager::OnPlayButton() { OnGameStarted(); }

void GameManager::NormalPlayButtonTrigger() {
  PlayerPrefs::SetInt("VantorModeSelected", 0);
  PlayerPrefs::Save();
  OnPlayWithAI();
}

void GameManager::PlayWithVantorCalled() {
  PlayerPrefs::SetInt("VantorModeSelected", 1);
  PlayerPrefs::Save();
}

void GameManager::DummyVantorButtonTrigger() { VantorPlayCall(); }

void GameManager::VantorPlayCall() {
  PlayerPrefs::SetInt("VantorModeSelected", 1);
  PlayerPrefs::Save();
  OnPlayWithAI();
}

void GameManager::ReplayGame() {
  PlayerPrefs::SetInt("AutomaticPlay", 0);
  PlayerPrefs::Save();
  ResetData();
  OnPlayWithAI();
}

void GameManager::OnPlayWithAI() { OnGameStarted(); }

void GameManager::OnGameStarted() {
  SetActive(inGameJoystickHomeButton, false);
  SetActive(loadingOverlay, false);
  SetActive(InGameJoystickCanvas, true);
  // A schedule left over from a match that ended within its first 3 s would show the home
  // control early in this one.
  CancelInvoke("EnableHomeButton");
  Invoke("EnableHomeButton", 3.0f, [this] { EnableHomeButton(); });
  SetActive(mainMenuCanvas, false);
  SetActive(settingsCanvas, false);
  SetActive(snakeLooknFellBoard, false);
  SetActive(playerSnake, true);
  SetActive(InGameCanvas, true);
  SetActive(scoreboardCanvas, true);
  AddPlayer();
}

void GameManager::AddPlayer() {
  isPlayerActive = true;
  Snake* player = PlayerSnakeComponent();
  if (player == nullptr || Population::instance == nullptr) return;
  std::vector<Snake*>& all = Population::instance->allSnakes;
  // Two starts in one frame (a pending continue and automatic play at start-up) must not
  // list the player twice: a second entry would outlive the player's removal at its death.
  for (Snake* s : all) {
    if (s == player) return;
  }
  Population::instance->AddSnake(player, StoredPlayerName("You"));
}

void GameManager::EnableHomeButton() { SetActive(inGameJoystickHomeButton, true); }

// ---- during a match ----

void GameManager::SnakeSpeedManager(bool anyValue) { dev_SpeedUp = anyValue; }

void GameManager::SpeedUp() {
  if (speedCheck) return;
  SetActive(Speed, true);
  speedCheck = true;
}

void GameManager::SpeedDown() {
  if (!speedCheck) return;
  SetActive(Speed, false);
  speedCheck = false;
}

void GameManager::DestroySnake(Snake* snake) {
  if (snake == nullptr) return;
  if (isDuelModeOn) {
    snake->points = 0;  // the duel scoreboard keeps listing it
  } else if (Population::instance != nullptr) {
    Population::instance->RemoveSnake(snake);
  }
  if (SnakeManager::instance != nullptr) SnakeManager::instance->DestroyCompleteSnake(snake);
}

void GameManager::OnGameOver_Event() {
  IncreaseSurvivingTime();
  StopTopOneTracking();
  dev_SpeedUp = false;
  isPlayerActive = false;
  SetActive(gameOverDuelCanvas, false);
  SetActive(mainMenuCanvas, false);
  SetActive(maskCanvas, false);
  SetActive(snakeLooknFellBoard, false);
  SetActive(skinsCanvas, false);
  SetActive(InGameJoystickCanvas, false);
  SetActive(InGameCanvas, false);
  SetActive(scoreboardCanvas, false);
  const int32_t points = Snake::player != nullptr ? Snake::player->points : 0;
  if (GameServices::IsSignedIn()) {
    GameServices::ReportScore(points, leaderboard,
                              [](bool ok) { Log::Info(ok ? "Update Score Success" : "Update Score Fail"); });
    match_.terms.events.Publish(GameOverScored{points});
  } else {
    GameServices::SignIn([](bool ok) { Log::Info(ok ? "Login Sucess" : "Login failed"); });
  }
  Log::Info("GameOver here.....");
  match_.terms.events.Publish(AdBreak{});
}

// ---- game-over screen ----

void GameManager::OnGameOverPlayButton() {
  if (ActiveInScene(duelModeObject)) {
    LeaveDuel();
    DiscardDuelRun();
    ResetData();
    return;
  }
  SetActive(gameOverImage, true);
  SetActive(duelWonImage, false);
  HandleStats();
  Snake* player = PlayerSnakeComponent();
  if (ActiveInScene(playerSnake)) DestroySnake(player);
  if (player != nullptr) player->points = 0;
  SetActive(InGameJoystickCanvas, false);
  StopCoroutine("killAllSnakesGameOver");
  StartCoroutine("killAllSnakesGameOver", killAllSnakesGameOver());
}

void GameManager::OnReplayButtonPressed() {
  HandleStats();
  if (Population::instance != nullptr) Population::instance->StopAllSnakeIncrease();
  if (ActiveInScene(duelModeObject)) {
    LeaveDuel();
    DuelModeRestart();
    return;
  }
  SetActive(gameOverCanvas, false);
  SetActive(gameOverDuelCanvas, false);
  KillAllSnakes();
}

void GameManager::WatchRewardedVideo() { match_.terms.events.Publish(ContinueRequested{}); }

void GameManager::KillAllSnakes() {
  // One teardown at a time: a second would start a second match when both finish.
  StopCoroutine("killAllSnakes");
  StartCoroutine("killAllSnakes", killAllSnakes());
}

Routine GameManager::KillUsedSnakesOnePerFrame() {
  for (;;) {
    SnakeManager* pool = SnakeManager::instance;
    if (pool == nullptr || pool->usedSnakes.empty()) co_return;
    if (Snake* s = pool->usedSnakes.front()->GetComponent<Snake>()) {
      s->isRestartDeath = true;
      s->DeathRoutine();  // a snake already dying ignores it and is retried next frame
    }
    co_await NextFrame();
  }
}

Routine GameManager::killAllSnakesGameOver() {
  SetActive(gameOverCanvas, false);
  SetActive(loadingGUI, true);
  if (Population::instance != nullptr) Population::instance->StopAllRoutines();
  co_await NextFrame();
  co_await KillUsedSnakesOnePerFrame();
  Invoke("DisableLoading", 0.5f, [this] { DisableLoading(); });
  ResetData();
}

Routine GameManager::killAllSnakes() {
  SetActive(InGameJoystickCanvas, false);
  SetActive(loadingGUI, true);
  if (Population::instance != nullptr) Population::instance->StopAllRoutines();
  co_await NextFrame();
  co_await KillUsedSnakesOnePerFrame();
  ResetData();
  OnGameStarted();
  SetActive(loadingGUI, false);
  SetActive(InGameJoystickCanvas, true);
}

void GameManager::DisableLoading() { SetActive(loadingGUI, false); }

void GameManager::ResetData() {
  SetActive(scoreboardCanvas, false);
  SetActive(InGameCanvas, false);
  SetActive(InGameJoystickCanvas, false);
  SetActive(gameOverCanvas, false);
  SetActive(mainMenuCanvas, true);
  SetActive(snakeLooknFellBoard, true);
  if (!isDuelModeOn) {
    if (Population::instance != nullptr) Population::instance->Initialize();
    if (FoodManager::instance != nullptr) FoodManager::instance->foodQuantity = 600;
  }
  if (FoodManager::instance != nullptr) FoodManager::instance->Initialize();
}

// ---- review dialog ----

void GameManager::OnReviewYes() {
  SetActive(DB1, false);
  SetActive(DB2, true);
}

void GameManager::OnReviewNo() {
  SetActive(DB1, false);
  SetActive(DB3, true);
}

void GameManager::OnGiveReview() {
  SetActive(DB2, false);
  match_.terms.events.Publish(RatingChosen{});
}

void GameManager::OnReviewSend() {
  SetActive(DB3, false);
  SetActive(DB4, true);
  Invoke("HideDB", 3.0f, [this] { HideDB(); });
}

void GameManager::HideDB() { SetActive(DB4, false); }

// ---- look screens ----

void GameManager::SetLookBoard(Vector3 localPosition, bool backgroundOn, Vector3 localScale) {
  if (snakeLooknFellBoard == nullptr) return;
  Transform* board = snakeLooknFellBoard->transform();
  if (RectTransform* rect = snakeLooknFellBoard->GetComponent<RectTransform>()) {
    rect->anchoredPosition = {localPosition.x, localPosition.y};
  }
  board->SetLocalPosition(localPosition);
  if (Image* background = snakeLooknFellBoard->GetComponent<Image>()) background->SetEnabled(backgroundOn);
  board->SetLocalScale(localScale);
}

void GameManager::onMaskClick() {
  SetActive(mainMenuCanvas, false);
  SetActive(skinsCanvas, false);
  SetActive(maskCanvas, true);
}

void GameManager::OnSkinsClick() {
  SetActive(mainMenuCanvas, false);
  SetLookBoard(snakeLooknFeel_SkinsPos, false, snakeLooknFeel_SkinsScale);
  SetActive(maskCanvas, true);
  SetActive(skinsCanvas, true);
  match_.terms.events.Publish(AdBreak{});
}

void GameManager::GoToHome() {
  SetActive(mainMenuCanvas, true);
  SetActive(maskCanvas, false);
  SetActive(skinsCanvas, false);
  SetLookBoard(snakeLooknFeel_DefaultPos, true, snakeLooknFeel_DefaultScale);
}

// ---- run statistics ----

void GameManager::HandleStats() {
  if (isPlayerActive) {
    // The run ends without a game-over event (left mid-match, or a duel).
    IncreaseSurvivingTime();
    StopTopOneTracking();
    // The run is closed: no player snake is in play for it any more.
    isPlayerActive = false;
  }
  if (_statsManager != nullptr) {
    const int32_t score = Snake::player != nullptr ? Snake::player->points : 0;
    _statsManager->SaveScore(score);
    _statsManager->SaveKills(PlayerKills);
    _statsManager->SaveSurvivalTime(SurvivalTimeTicks);
    _statsManager->SaveTopOneTime(TopOneTimeTicks);
    // A finished run must outlast whatever ends the program next, a kill included.
    const bool saved = PlayerPrefs::Save();
    Log::Info("Run closed: score " + std::to_string(score) + ", kills " + std::to_string(PlayerKills) + ", survival " +
              std::to_string(SurvivalTimeTicks) + " ticks, time first " + std::to_string(TopOneTimeTicks) + " ticks; " +
              (saved ? "saved" : "not saved"));
  } else {
    Log::Warning("GameManager: no statistics store wired; the run's statistics are not kept");
  }
  PlayerKills = 0;
  lastSnakePoints = 50;
  SurvivalTimeTicks = 0;
  TopOneTimeTicks = 0;
}

void GameManager::IncreaseSurvivingTime() {
  if (Snake::player == nullptr) return;
  SurvivalTimeTicks += Clock::Current().NowTicks() - Snake::player->SpawnTime;
}

void GameManager::StartTopOneTracking() {
  _isTopOneTrackingEnabled = true;
  TopOneStartTime = Clock::Current().NowTicks();
}

void GameManager::StopTopOneTracking() {
  if (!_isTopOneTrackingEnabled) return;
  _isTopOneTrackingEnabled = false;
  TopOneTimeTicks += Clock::Current().NowTicks() - TopOneStartTime;
}

// ---- duel ----

DuelModeController* GameManager::DuelController() const {
  return duelModeObject != nullptr ? duelModeObject->GetComponent<DuelModeController>() : nullptr;
}

void GameManager::EnableDuelObject() { SetActive(duelModeObject, true); }

void GameManager::DuelModeClicked() {
  SetActive(loadingOverlay, false);
  SetActive(snakeLooknFellBoard, false);
  isDuelModeOn = true;
  // The menu goes at once, not only when the duel starts: under the set-up's panel its
  // controls would still answer the keys and start a normal match inside the duel.
  SetActive(mainMenuCanvas, false);
}

void GameManager::StartDuelMode() {
  SetActive(InGameJoystickCanvas, true);
  SetActive(scoreboardCanvas_Duel, true);
  SetActive(inGameJoystickHomeButton, false);
  SetActive(mainMenuCanvas, false);
  SetActive(settingsCanvas, false);
}

void GameManager::DuelModeWon() {
  // Noted first: the won screen shows how the duel was won.
  if (DuelModeController* duel = DuelController()) duel->RecordWon();
  PlayerPrefs::SetInt("PlayerWon", 1);
  SetActive(duelTimer, false);
  SetActive(gameOverDuelCanvas, true);
  SetActive(duelWonImage, true);
  SetActive(gameOverImage, false);
  SetActive(InGameJoystickCanvas, false);
  SetActive(inGameJoystickHomeButton, true);
  HideDuelScoreboard();
  DestroyAllSnakesDuel();
}

void GameManager::GameOverDuel() {
  if (DuelModeController* duel = DuelController()) duel->RecordLost();
  SetActive(gameOverDuelCanvas, true);
  PlayerPrefs::SetInt("PlayerWon", 0);
  SetActive(duelReadyCount, false);
  SetActive(duelTimer, false);
  SetActive(duelWonImage, false);
  SetActive(gameOverImage, true);
  SetActive(InGameJoystickCanvas, false);
  SetActive(inGameJoystickHomeButton, true);
  HideDuelScoreboard();
  if (!ActiveInScene(playerSnake)) return;
  Snake* player = PlayerSnakeComponent();
  // Its death comes back here once (and finds the snake put away); a snake already dying
  // ignores it.
  if (player != nullptr) player->DeathRoutine();
  if (!ActiveInScene(playerSnake)) return;
  // Put away with its pieces: a snake only deactivated forgets them, and they would stay
  // under it for good.
  if (player != nullptr && SnakeManager::instance != nullptr) {
    SnakeManager::instance->DestroyCompleteSnake(player);
  } else {
    SetActive(playerSnake, false);
  }
}

void GameManager::HideDuelScoreboard() {
  // The bots it ranked are about to be discarded, and rows it has no snakes for would keep
  // their old names and points: the result card tells how the duel ended instead.
  SetActive(scoreboardCanvas_Duel, false);
}

void GameManager::DiscardDuelBot(GameObject* bot) {
  if (bot == nullptr) return;
  if (SnakeManager* pool = SnakeManager::instance) std::erase(pool->usedSnakes, bot);
  if (Snake* snake = bot->GetComponent<Snake>(); snake != nullptr && Population::instance != nullptr) {
    Population::instance->RemoveSnake(snake);
  }
  // Out of play at once (its colliders with it); the object goes at the end of the frame.
  bot->SetActive(false);
  Destroy(bot);
}

void GameManager::DestroyAllSnakesDuel() {
  if (Population::instance != nullptr) Population::instance->StopAllRoutines();
  SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr) return;
  // The bots are discarded, not pooled. A copy: each leaves the list as it goes.
  const std::vector<GameObject*> bots = pool->usedSnakes;
  for (GameObject* bot : bots) DiscardDuelBot(bot);
  pool->usedSnakes.clear();
}

void GameManager::DestroyAllExceptWinnerDuel(GameObject* winner) {
  if (Population::instance != nullptr) Population::instance->StopAllRoutines();
  SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr) return;
  const std::vector<GameObject*> bots = pool->usedSnakes;
  for (GameObject* bot : bots) {
    if (bot != winner) DiscardDuelBot(bot);
  }
}

void GameManager::Restart_Duel() {
  if (ActiveInScene(duelModeObject)) SetActive(duelModeObject, false);
  EnableDuelObject();
}

void GameManager::DuelModeRestart() {
  if (ActiveInScene(duelTimer)) SetActive(duelTimer, false);
  SetActive(duelWonImage, false);
  SetActive(gameOverImage, true);
  ResetData();
  Restart_Duel();
}

void GameManager::LeaveDuel() {
  DestroyAllSnakesDuel();
  if (SnakeManager* pool = SnakeManager::instance; pool != nullptr && pool->isDuelOn) pool->isDuelOn = false;
  if (Snake* player = PlayerSnakeComponent()) player->points = 0;
  SetActive(duelModeObject, false);
  SetActive(gameOverDuelCanvas, false);
  SetActive(InGameCanvas, false);
  SetActive(loadingGUI, true);
  Invoke("DisableLoading", 0.5f, [this] { DisableLoading(); });
}

void GameManager::DiscardDuelRun() {
  isPlayerActive = false;
  _isTopOneTrackingEnabled = false;
  PlayerKills = 0;
  SurvivalTimeTicks = 0;
  TopOneTimeTicks = 0;
}

}  // namespace wl
