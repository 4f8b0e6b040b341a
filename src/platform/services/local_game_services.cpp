/*
 * Implements the platform backend over a profile loaded once, in the constructor. Requests are
 * checked first against the signed-in flag and the configured identifiers, then change the profile
 * and save it, and the outcome goes to the caller's completion through Answer. Sign-in has to
 * succeed before reports or screens do anything; signing out only drops the flag, so the profile
 * stays in memory.
 */
#include "platform/services/local_game_services.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_text.h"
#include "platform/services/completion_queue.h"
#include "platform/services/wall_clock.h"

namespace wl {

LocalGameServices::LocalGameServices(Config config) : config_(std::move(config)) {
  profile_.Load(config_.profilePath);
  // Only the copy in memory is cleaned here; the file takes the cleaned names at the next save.
  CleanProfileNames();
}

// An empty completion posts nothing. The callback and the result are moved or copied into the
// posted closure, so nothing refers to the caller's stack when it runs later.
void LocalGameServices::Answer(GameServices::Completion done, bool success) {
  if (done) CompletionQueue::Post([done = std::move(done), success] { done(success); });
}

std::string LocalGameServices::Cleaned(std::string_view name) const {
  return config_.cleanName ? config_.cleanName(name) : std::string(name);
}

// The cleaned name can come out empty even when one is stored, so the default is applied a second
// time here; that fallback is returned without cleaning.
std::string LocalGameServices::StoredName() const {
  std::string name = Cleaned(PlayerPrefs::GetString(config_.playerNameKey, config_.defaultPlayerName));
  return name.empty() ? config_.defaultPlayerName : name;
}

void LocalGameServices::CleanProfileNames() {
  profile_.player = Cleaned(profile_.player);
  for (auto& [id, board] : profile_.boards) {
    for (GameServices::ScoreEntry& entry : board) entry.name = Cleaned(entry.name);
  }
}

bool LocalGameServices::Known(const std::vector<std::string>& ids, const std::string& id) const {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void LocalGameServices::SignIn(GameServices::Completion done) {
  // Refusing leaves the signed-in flag alone, so a session that began before going offline stays
  // signed in.
  if (offline) {
    Log::Info("Local game services: offline, sign-in refused");
    Answer(std::move(done), false);
    return;
  }
  signedIn_ = true;
  profile_.player = StoredName();
  profile_.Save();
  Log::Info("Local game services: signed in as " + QuotedPrefsText(profile_.player));
  Answer(std::move(done), true);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId, GameServices::Completion done) {
  if (!signedIn_ || !Known(config_.leaderboards, leaderboardId)) {
    Log::Info("Local game services: score refused (" +
              std::string(signedIn_ ? "unknown leaderboard \"" + leaderboardId + "\"" : "signed out") + ")");
    Answer(std::move(done), false);
    return;
  }
  // Scores go under the name the player goes by now; the local platform has no account apart from it.
  profile_.player = StoredName();
  const bool placed = profile_.AddScore(leaderboardId, {profile_.player, score, WallClock::LocalTicks()});
  // A score that misses the board still answers true, and skips the save because no board changed.
  // With ten entries and a lowest of 50, reporting 50 is not placed and succeeds without a write,
  // while 51 is placed and succeeds only if the save does.
  Answer(std::move(done), !placed || profile_.Save());
}

void LocalGameServices::ReportAchievementProgress(const std::string& achievementId, double progress,
                                                  GameServices::Completion done) {
  if (!signedIn_ || !Known(config_.achievements, achievementId)) {
    Log::Info("Local game services: achievement refused (" +
              std::string(signedIn_ ? "unknown achievement \"" + achievementId + "\"" : "signed out") + ")");
    Answer(std::move(done), false);
    return;
  }
  // Progress short of 100 unlocks nothing; the game only ever reports whole achievements.
  bool saved = true;
  // The lookup keeps the first unlock date: a repeated report neither changes it nor writes the
  // file, and answers true.
  if (progress >= 100.0 && profile_.unlocked.find(achievementId) == profile_.unlocked.end()) {
    profile_.unlocked[achievementId] = WallClock::LocalTicks();
    saved = profile_.Save();
  }
  Answer(std::move(done), saved);
}

std::vector<GameServices::AchievementState> LocalGameServices::Achievements() const {
  std::vector<GameServices::AchievementState> all;
  // Follows the configured order and lists locked achievements too, with date 0. Identifiers in
  // the profile that are not configured are left out.
  for (const std::string& id : config_.achievements) {
    const auto it = profile_.unlocked.find(id);
    all.push_back({id, it != profile_.unlocked.end(), it != profile_.unlocked.end() ? it->second : 0});
  }
  return all;
}

void LocalGameServices::ShowAchievements() {
  GameServices::Screens* screens = GameServices::screens();
  if (!signedIn_ || screens == nullptr) {
    Log::Info("Local game services: achievements screen not shown (" +
              std::string(signedIn_ ? "no screen" : "signed out") + ")");
    return;
  }
  screens->ShowAchievements(Achievements());
}

void LocalGameServices::ShowLeaderboard() {
  GameServices::Screens* screens = GameServices::screens();
  if (!signedIn_ || screens == nullptr || config_.leaderboards.empty()) {
    Log::Info("Local game services: leaderboard screen not shown (" +
              std::string(signedIn_ ? "no screen" : "signed out") + ")");
    return;
  }
  const auto it = profile_.boards.find(config_.leaderboards.front());
  // A named empty vector lets both arms of the choice below refer to an existing vector, so no
  // board is copied to make it.
  static const std::vector<GameServices::ScoreEntry> kNone;
  screens->ShowLeaderboard(it != profile_.boards.end() ? it->second : kNone, profile_.player);
}

}  // namespace wl
