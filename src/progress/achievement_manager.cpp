/*
 * Match events and direct calls end in one of the small reporters, which all go through Report
 * with their own done key. That key does double duty: it looks up the platform's identifier, and
 * once stored in the preferences it marks the achievement as confirmed. Awake must run first,
 * since it publishes the instance and subscribes to the match; OnDestroy undoes both. The counters
 * live in the preference store alone, so they carry on from one run of the game to the next.
 */
#include "progress/achievement_manager.h"

#include "match/game_manager.h"
#include "match/game_utils.h"
#include "match/match_events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "progress/text_effect.h"
#include "snake/snake.h"
#include "snake/snake_events.h"

namespace wl {

constinit thread_local AchievementManager* AchievementManager::_instance = nullptr;

void AchievementManager::Awake() {
  _instance = this;
  match_.On<SnakeTouched>([this](const SnakeTouched& e) {
    if (e.touched != nullptr && e.touched->isPlayer) EnemySnakeKillCounter();
  });
  match_.On<GameOverScored>([this](const GameOverScored& e) { CheckPointsAchievements(e.points); });
  match_.Connect();
}

void AchievementManager::Start() { match_.Connect(); }

void AchievementManager::OnDestroy() {
  // A newer manager may have taken the slot in its own Awake; its pointer must survive this one's
  // end.
  if (_instance == this) _instance = nullptr;
  match_.Disconnect();
}

void AchievementManager::Report(std::string_view doneKey) {
  // The key is written when the platform confirms, so a second trigger before that sends a second
  // report.
  if (PlayerPrefs::HasKey(doneKey) || !ifAchievementReportingEnabled) return;
  const auto id = identifiers.find(doneKey);
  if (id == identifiers.end()) {
    Log::Warning("Achievements: no platform identifier for " + std::string(doneKey) + "; not reported");
    return;
  }
  // The completion holds only the key: it may arrive after this manager is gone.
  GameServices::ReportAchievementProgress(id->second, 100.0, [key = std::string(doneKey)](bool success) {
    if (!success) return;  // the next trigger reports again
    // Report tests just for the key's presence; the 1 itself is not read there.
    PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
  });
}

void AchievementManager::FirstSnakeKill() { Report(GameUtils::PREFS_FIRST_KILL); }
void AchievementManager::Kill5Snakes() { Report(GameUtils::PREFS_FIVE_KILL); }
void AchievementManager::Kill10Snakes() { Report(GameUtils::PREFS_TEN_KILL); }
void AchievementManager::Kill100Snakes() { Report(GameUtils::PREFS_HUNDRED_KILL); }
void AchievementManager::SnakeEdit() { Report(GameUtils::PREFS_EDIT_SNAKE); }
void AchievementManager::SocialMediaShare() { Report(GameUtils::PREFS_SOCIAL_MEDIA); }
void AchievementManager::GetTwoHundredPoints() { Report(GameUtils::PREFS_TWO_HUNDRED_POINTS); }
void AchievementManager::GetOneLakhPoints() { Report(GameUtils::PREFS_ONE_LAKH_POINTS); }
void AchievementManager::PlaySecondTime() { Report(GameUtils::PREFS_PLAY_SECOND_TIME); }

int32_t AchievementManager::CountUp(std::string_view key) {
  // An absent key yields 1, a stored 4 yields 5. Saving at once keeps the count if the game is
  // ended abruptly.
  const int32_t counter = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) + 1 : 1;
  PlayerPrefs::SetInt(key, counter);
  PlayerPrefs::Save();
  return counter;
}

void AchievementManager::EnemySnakeKillCounter() {
  // The player's snake is never switched off on its own, only with its object.
  const GameManager* gm = GameManager::instance;
  const bool playerInPlay = gm != nullptr && gm->playerSnake != nullptr && gm->playerSnake->activeInHierarchy();
  // The range leaves out its upper end, so the draw is 0, 1 or 2 and a text shows for about one
  // kill in three.
  if (Random::Range(0, 3) == 1 && playerInPlay && TextEffect::_instance != nullptr) {
    TextEffect::_instance->ShowAnEffect();
  }
  // The kill counts even when no text was shown or the player is out of play.
  const int32_t counter = CountUp(GameUtils::PREFS_KILL_COUNTER);
  Log::DebugLine("Here is the value of kill counter: " + std::to_string(counter));
  // Larger first: each count also retries the smaller ones not confirmed yet.
  switch (counter) {
    // At 10, for example, the ten, five and first kill achievements are reported in turn; Report
    // drops those already confirmed.
    case 100: Kill100Snakes(); [[fallthrough]];
    case 10: Kill10Snakes(); [[fallthrough]];
    case 5: Kill5Snakes(); [[fallthrough]];
    case 1: FirstSnakeKill(); break;
    default: break;
  }
}

void AchievementManager::CheckPointsAchievements(int32_t points) {
  // The two ranges exclude each other: 100000 points report the higher achievement and not the
  // 200-point one as well.
  if (points >= 200 && points <= 99999) {
    GetTwoHundredPoints();
  } else if (points > 99999) {
    GetOneLakhPoints();
  }
}

void AchievementManager::CheckIfColorAndMaskChanged() {
  // -1: no mask chosen on the mask screen since the game started.
  if (GameManager::instance == nullptr || GameManager::instance->playerMaskNo == -1) return;
  // Two missing entries read as the same default, so they compare equal and nothing is reported.
  if (PlayerPrefs::GetString(GameUtils::PREFS_CURRENT_SNAKE_COLOUR, "") !=
      PlayerPrefs::GetString(GameUtils::PREFS_INITIAL_SNAKE_COLOUR, "")) {
    Log::DebugLine("Color and mask have been changed ****************");
    SnakeEdit();
  }
}

void AchievementManager::PlaySessionCount() {
  CountUp(GameUtils::PREFS_SECOND_PLAY);
  PlaySecondTime();  // the counter is at least 1 by now, every time
}

}  // namespace wl
