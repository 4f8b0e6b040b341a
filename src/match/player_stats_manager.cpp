/*
 * Keeps a last and a best value per statistic in the preference store. Each save writes the last
 * value first, then reads the stored best through the matching Load method and replaces it only
 * when beaten. Counts use the store's integers, while times are written as text and come back
 * through LoadTicks. At quit, a run in one of three open phases is handed to the game manager's
 * HandleStats.
 */
#include "match/player_stats_manager.h"

#include <charconv>
#include <string>

#include "match/game_manager.h"
#include "match/match_flow.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace wl {

void PlayerStatsManager::OnApplicationQuit() {
  GameManager* gm = GameManager::instance;
  // The run is closed only by the manager that the game manager holds, so a second instance does
  // not close it again.
  if (gm == nullptr || gm->_statsManager != this || gm->isDuelModeOn) return;
  const MatchPhase phase = gm->match().flow.phase();
  if (phase == MatchPhase::Playing || phase == MatchPhase::GameOver || phase == MatchPhase::Continue) {
    Log::Info("The program quits with a run open: it is closed now");
    gm->HandleStats();
  }
}

void PlayerStatsManager::SaveScore(int32_t score) {
  PlayerPrefs::SetInt(KEY_LAST_SCORE, score);
  // A missing best reads as 0, so a first score of 0 writes no best. With a best of 120, a score
  // of 120 changes nothing and 121 replaces it.
  if (LoadBestScore() < score) PlayerPrefs::SetInt(KEY_BEST_SCORE, score);
}

void PlayerStatsManager::SaveKills(int32_t kills) {
  PlayerPrefs::SetInt(KEY_LAST_KILLS, kills);
  if (LoadBestKills() < kills) PlayerPrefs::SetInt(KEY_BEST_KILLS, kills);
}

void PlayerStatsManager::SaveSurvivalTime(int64_t time) {
  PlayerPrefs::SetString(KEY_LAST_SURVIVAL_TIME, std::to_string(time));
  if (LoadBestSurvivalTime() < time) PlayerPrefs::SetString(KEY_BEST_SURVIVAL_TIME, std::to_string(time));
}

void PlayerStatsManager::SaveTopOneTime(int64_t time) {
  PlayerPrefs::SetString(KEY_LAST_TOP, std::to_string(time));
  if (LoadBestTopOneTime() < time) PlayerPrefs::SetString(KEY_BEST_TOP, std::to_string(time));
}

int32_t PlayerStatsManager::LoadBestScore() const { return PlayerPrefs::GetInt(KEY_BEST_SCORE, 0); }
int32_t PlayerStatsManager::LoadBestKills() const { return PlayerPrefs::GetInt(KEY_BEST_KILLS, 0); }
int32_t PlayerStatsManager::LoadLastScore() const { return PlayerPrefs::GetInt(KEY_LAST_SCORE, 0); }
int32_t PlayerStatsManager::LoadLastKills() const { return PlayerPrefs::GetInt(KEY_LAST_KILLS, 0); }
int64_t PlayerStatsManager::LoadBestSurvivalTime() const { return LoadTicks(KEY_BEST_SURVIVAL_TIME); }
int64_t PlayerStatsManager::LoadBestTopOneTime() const { return LoadTicks(KEY_BEST_TOP); }
int64_t PlayerStatsManager::LoadLastSurvivalTime() const { return LoadTicks(KEY_LAST_SURVIVAL_TIME); }
int64_t PlayerStatsManager::LoadLastTopOneTime() const { return LoadTicks(KEY_LAST_TOP); }

int64_t PlayerStatsManager::LoadTicks(std::string_view key) {
  const std::string text = PlayerPrefs::GetString(key, "0");
  int64_t ticks = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, ticks);
  // from_chars reports no error when it stops early: "12ab" yields 12 with end at the 'a', so end
  // must also have reached the end of the text. A number too large for 64 bits comes back as an
  // error.
  if (error != std::errc() || end != last || text.empty()) {
    Log::Warning("Statistics: stored time under " + std::string(key) + " is not a tick count (\"" + text +
                 "\"); reading it as 0");
    return 0;
  }
  return ticks;
}

}  // namespace wl
