#include "match/game_manager.h"

#include <string>
#include <vector>

#include "food/food_manager.h"
#include "match/match_events.h"
#include "match/player_stats_manager.h"
#include "platform/core/clock.h"
#include "platform/core/frame_budget.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "population/player_name.h"
#include "population/population.h"
#include "population/population_events.h"
#include "snake/constants.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_manager.h"

namespace wl {

constinit thread_local GameManager* GameManager::instance = nullptr;

namespace {

// The field's lower layers find their match through this thread's match controller.
MatchTerms* BoundTerms() { return GameManager::instance != nullptr ? &GameManager::instance->match().terms : nullptr; }
[[maybe_unused]] const bool kTermsFound = (MatchTerms::SetFinder(&BoundTerms), true);

void SetActive(GameObject* object, bool active) { ScreenRouting::SetActive(object, active); }
bool ActiveInScene(const GameObject* object) { return ScreenRouting::ActiveInScene(object); }

}  // namespace

// Listening from the start: the snakes reach whichever controller is this thread's instance,
// woken or not, as they used to when they called it.
GameManager::GameManager() { SubscribeToSnakes(); }

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a controller that has since taken
  // over in Awake stays reachable.
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  SetActive(loadingOverlay, false);
  Initialize();
}

Snake* GameManager::PlayerSnakeComponent() const {
  return playerSnake != nullptr ? playerSnake->GetComponent<Snake>() : nullptr;
}

// ---- what the snakes tell the match ----

void GameManager::SubscribeToSnakes() {
  EventBus& events = match_.terms.events;
  subscriptions_.push_back(
      events.Subscribe<SnakeActivated>([this](const SnakeActivated& e) { OnSnakeActivated(e.snake); }));
  subscriptions_.push_back(events.Subscribe<SnakeDied>([this](const SnakeDied& e) { OnSnakeDied(e.victim); }));
  subscriptions_.push_back(events.Subscribe<SnakeTouched>([this](const SnakeTouched& e) { OnSnakeTouched(e); }));
  subscriptions_.push_back(events.Subscribe<CrownChanged>([this](const CrownChanged& e) { OnCrownChanged(e); }));
  subscriptions_.push_back(events.Subscribe<SnakePoolReady>([this](const SnakePoolReady&) {
    if (match_.flow.phase() == MatchPhase::Loading) match_.flow.Enter(MatchPhase::Menu);
  }));
  subscriptions_.push_back(
      events.Subscribe<SnakeCrowdedOut>([this](const SnakeCrowdedOut& e) { DestroySnake(e.snake); }));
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

void GameManager::OnSnakeActivated(Snake* snake) {
  HumanPlayer* human = match_.HumanOf(snake);
  if (human == nullptr) return;
  if (human == &match_.local()) dev_SpeedUp = false;
  snake->points = human->run.nextLifePoints;
}

void GameManager::OnSnakeDied(Snake* snake) {
  if (snake->isPlayer && snake->isDuelOn) {
    GameOverDuel();
    return;
  }
  HumanPlayer* human = match_.HumanOf(snake);
  DestroySnake(snake);
  if (human == nullptr) return;
  if (human != &match_.local()) {
    // Another human's game over: the match plays on for everyone else.
    match_.EndHuman(*human);
    return;
  }
  SetActive(gameOverCanvas, true);
  OnGameOver_Event();
}

void GameManager::OnSnakeTouched(const SnakeTouched& touch) {
  if (HumanPlayer* toucher = match_.HumanOf(touch.toucher)) toucher->run.nextLifePoints = touch.toucherPoints;
  if (HumanPlayer* touched = match_.HumanOf(touch.touched)) touched->run.kills = touched->run.kills + 1;
}

void GameManager::OnCrownChanged(const CrownChanged& change) {
  HumanPlayer* human = match_.HumanOf(change.snake);
  if (human == nullptr) return;
  if (change.crowned) {
    human->run.StartTopOne();
  } else {
    human->run.StopTopOne();
  }
}

// ---- start-up and per frame ----

void GameManager::Initialize() {
  // A continue was granted but the run never resumed (the game was closed in between).
  if (PlayerPrefs::GetInt("WatchedAd", 0) == 1) OnPlayWithAI();
  // Set ahead of the returns below, so a first-time player's game over also reports to the right
  // leaderboard.
  leaderboard = highScoreLeaderboard;
  // Automatic play needs PlayerdFirstTime at 1. After that, an AutomaticPlay of 0 holds for a
  // single start: this one adds no automatic match and stores 1, so the next goes straight into
  // VantorPlayCall.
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
    screens_.ShowPoints(Snake::player->points);
  }
  if (isDuelModeOn && isDuelTimerOver) {
    if (SnakeManager* pool = match_.snakes()) pool->DuelTimerOverDecision();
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

// Stores the mode without starting a match; VantorPlayCall stores the same value and starts one.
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
  // Must come before the start: ResetData shows the menu and hides the in-game canvases, and
  // OnGameStarted then reverses both.
  ResetData();
  OnPlayWithAI();
}

void GameManager::OnPlayWithAI() { OnGameStarted(); }

void GameManager::OnGameStarted() {
  // A schedule left over from a match that ended within its first 3 s would show the home
  // control early in this one.
  CancelInvoke("EnableHomeButton");
  Invoke("EnableHomeButton", 3.0f, [this] { EnableHomeButton(); });
  screens_.LeaveMenuForMatch();
  match_.flow.Enter(MatchPhase::Playing);
  SetActive(playerSnake, true);
  screens_.ShowMatchScreens();
  AddPlayer();
}

void GameManager::AddPlayer() {
  match_.local().run.Begin();
  Snake* player = PlayerSnakeComponent();
  Population* population = match_.population();
  if (player == nullptr || population == nullptr) return;
  std::vector<Snake*>& all = population->allSnakes;
  // Two starts in one frame (a pending continue and automatic play at start-up) must not
  // list the player twice: a second entry would outlive the player's removal at its death.
  for (Snake* s : all) {
    if (s == player) return;
  }
  population->AddSnake(player, StoredPlayerName("You"));
}

void GameManager::EnableHomeButton() { screens_.ShowHomeButton(); }

// ---- during a match ----

void GameManager::SnakeSpeedManager(bool anyValue) { dev_SpeedUp = anyValue; }

void GameManager::SpeedUp() { screens_.ShowSprint(true); }

void GameManager::SpeedDown() { screens_.ShowSprint(false); }

void GameManager::DestroySnake(Snake* snake) {
  if (snake == nullptr) return;
  if (isDuelModeOn) {
    snake->points = 0;  // the duel scoreboard keeps listing it
  } else if (Population* population = match_.population()) {
    population->RemoveSnake(snake);
  }
  if (SnakeManager* pool = match_.snakes()) pool->DestroyCompleteSnake(snake);
}

void GameManager::OnGameOver_Event() {
  IncreaseSurvivingTime();
  StopTopOneTracking();
  dev_SpeedUp = false;
  isPlayerActive = false;
  match_.local().run.gameOver = true;
  match_.flow.Enter(MatchPhase::GameOver);
  screens_.HideForGameOver();
  const int32_t points = Snake::player != nullptr ? Snake::player->points : 0;
  if (GameServices::IsSignedIn()) {
    GameServices::ReportScore(points, leaderboard,
                              [](bool ok) { Log::Info(ok ? "Update Score Success" : "Update Score Fail"); });
    match_.terms.events.Publish(GameOverScored{points});
  } else {
    GameServices::SignIn([](bool ok) { Log::Info(ok ? "Login Sucess" : "Login failed"); });
  }
  Log::DebugLine("GameOver here.....");
  match_.terms.events.Publish(AdBreak{});
}

// ---- game-over screen ----

void GameManager::OnGameOverPlayButton() {
  if (match_.duel.objectActive()) {
    LeaveDuel();
    DiscardDuelRun();
    ResetData();
    return;
  }
  screens_.ShowGameOverImage();
  HandleStats();
  Snake* player = PlayerSnakeComponent();
  if (ActiveInScene(playerSnake)) DestroySnake(player);
  if (player != nullptr) player->points = 0;
  screens_.ShowJoystick(false);
  StopCoroutine("killAllSnakesGameOver");
  StartCoroutine("killAllSnakesGameOver", killAllSnakesGameOver());
}

void GameManager::OnReplayButtonPressed() {
  HandleStats();
  if (Population* population = match_.population()) population->StopAllSnakeIncrease();
  if (match_.duel.objectActive()) {
    LeaveDuel();
    DuelModeRestart();
    return;
  }
  screens_.HideGameOverScreens();
  KillAllSnakes();
}

void GameManager::WatchRewardedVideo() {
  match_.flow.Enter(MatchPhase::Continue);
  match_.terms.events.Publish(ContinueRequested{});
}

void GameManager::KillAllSnakes() {
  // One teardown at a time: a second would start a second match when both finish.
  StopCoroutine("killAllSnakes");
  StartCoroutine("killAllSnakes", killAllSnakes());
}

Routine GameManager::KillUsedSnakes() {
  for (;;) {
    SnakeManager* pool = match_.snakes();
    if (pool == nullptr || pool->usedSnakes.empty()) co_return;
    // As many as the pool's frame budget allows, at least one a frame: the player waits
    // behind the loading screen for every one of them. Deaths take snakes off the list.
    const FrameBudget budget(pool->frameBudgetSeconds);
    const std::vector<GameObject*> inPlay = pool->usedSnakes;
    int killed = 0;
    for (GameObject* object : inPlay) {
      Snake* s = object->GetComponent<Snake>();
      if (s == nullptr) continue;
      s->isRestartDeath = true;
      if (s->dieing) {
        // A snake already dying leaves when its fade ends. With no budget, one a frame, the
        // first in line is waited for; with one, the others go meanwhile.
        if (pool->frameBudgetSeconds <= 0.0f) break;
        continue;
      }
      if (!budget.Allows(killed)) break;
      s->DeathRoutine();
      ++killed;
    }
    co_await NextFrame();
  }
}

Routine GameManager::killAllSnakesGameOver() {
  SetActive(gameOverCanvas, false);
  screens_.ShowLoading(true);
  if (Population* population = match_.population()) population->StopAllRoutines();
  co_await NextFrame();
  co_await KillUsedSnakes();
  Invoke("DisableLoading", 0.5f, [this] { DisableLoading(); });
  ResetData();
}

Routine GameManager::killAllSnakes() {
  screens_.ShowJoystick(false);
  screens_.ShowLoading(true);
  if (Population* population = match_.population()) population->StopAllRoutines();
  co_await NextFrame();
  co_await KillUsedSnakes();
  ResetData();
  OnGameStarted();
  screens_.ShowLoading(false);
  screens_.ShowJoystick(true);
}

void GameManager::DisableLoading() { screens_.ShowLoading(false); }

void GameManager::ResetData() {
  match_.flow.Enter(MatchPhase::Menu);
  screens_.ShowMenu();
  if (!isDuelModeOn) {
    if (Population* population = match_.population()) population->Initialize();
    if (FoodManager* food = match_.food()) food->foodQuantity = 600;
  }
  if (FoodManager* food = match_.food()) food->Initialize();
}

// ---- review dialog ----

void GameManager::OnReviewYes() { screens_.ReviewAnswered(true); }

void GameManager::OnReviewNo() { screens_.ReviewAnswered(false); }

void GameManager::OnGiveReview() {
  screens_.ReviewRated();
  match_.terms.events.Publish(RatingChosen{});
}

void GameManager::OnReviewSend() {
  screens_.ReviewSent();
  Invoke("HideDB", 3.0f, [this] { HideDB(); });
}

void GameManager::HideDB() { screens_.HideThanks(); }

// ---- look screens ----

void GameManager::onMaskClick() { screens_.ShowMasks(); }

void GameManager::OnSkinsClick() {
  screens_.ShowSkins();
  match_.terms.events.Publish(AdBreak{});
}

void GameManager::GoToHome() { screens_.ShowHomeFromLook(); }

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
  match_.local().run.Reset();
}

void GameManager::IncreaseSurvivingTime() {
  if (Snake::player == nullptr) return;
  match_.local().run.AddSurvivalSince(Snake::player->SpawnTime);
}

void GameManager::StartTopOneTracking() { match_.local().run.StartTopOne(); }

void GameManager::StopTopOneTracking() { match_.local().run.StopTopOne(); }

// ---- duel ----

void GameManager::EnableDuelObject() { SetActive(duelModeObject, true); }

void GameManager::DuelModeClicked() {
  screens_.LeaveMenuForDuel();
  isDuelModeOn = true;
  match_.flow.Enter(MatchPhase::DuelSetUp);
  // The menu goes at once, not only when the duel starts: under the set-up's panel its
  // controls would still answer the keys and start a normal match inside the duel.
  SetActive(mainMenuCanvas, false);
}

void GameManager::StartDuelMode() {
  match_.flow.Enter(MatchPhase::DuelPlaying);
  screens_.ShowDuelPlay();
}

void GameManager::DuelModeWon() {
  // Noted first: the won screen shows how the duel was won.
  match_.duel.RecordWon();
  match_.flow.Enter(MatchPhase::DuelOver);
  PlayerPrefs::SetInt("PlayerWon", 1);
  screens_.ShowDuelWon();
  DestroyAllSnakesDuel();
}

void GameManager::GameOverDuel() {
  match_.duel.RecordLost();
  match_.flow.Enter(MatchPhase::DuelOver);
  SetActive(gameOverDuelCanvas, true);
  PlayerPrefs::SetInt("PlayerWon", 0);
  screens_.ShowDuelLost();
  if (!ActiveInScene(playerSnake)) return;
  Snake* player = PlayerSnakeComponent();
  // Its death comes back here once (and finds the snake put away); a snake already dying
  // ignores it.
  if (player != nullptr) player->DeathRoutine();
  if (!ActiveInScene(playerSnake)) return;
  // Put away with its pieces: a snake only deactivated forgets them, and they would stay
  // under it for good.
  if (SnakeManager* pool = match_.snakes(); player != nullptr && pool != nullptr) {
    pool->DestroyCompleteSnake(player);
  } else {
    SetActive(playerSnake, false);
  }
}

void GameManager::DestroyAllSnakesDuel() { match_.duel.ClearArena(match_.snakes(), match_.population()); }

void GameManager::DestroyAllExceptWinnerDuel(GameObject* winner) {
  match_.duel.ClearArenaExcept(winner, match_.snakes(), match_.population());
}

void GameManager::Restart_Duel() { match_.duel.Restart(); }

void GameManager::DuelModeRestart() {
  screens_.HideDuelTimer();
  screens_.ShowGameOverImage();
  ResetData();
  Restart_Duel();
}

void GameManager::LeaveDuel() {
  DestroyAllSnakesDuel();
  if (SnakeManager* pool = match_.snakes(); pool != nullptr && pool->isDuelOn) pool->isDuelOn = false;
  if (Snake* player = PlayerSnakeComponent()) player->points = 0;
  SetActive(duelModeObject, false);
  screens_.LeaveDuelScreens();
  Invoke("DisableLoading", 0.5f, [this] { DisableLoading(); });
}

void GameManager::DiscardDuelRun() { match_.local().run.Discard(); }

}  // namespace wl
