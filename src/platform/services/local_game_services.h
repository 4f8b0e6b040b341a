#pragma once
// The game-services platform made local: the player signs in under the name stored in the
// preferences, scores go to leaderboards of the ten best, achievements are unlocked with their
// date, all kept in a LocalProfile file in the data folder. Each answer comes through the
// CompletionQueue on a later frame, as a real platform's does.
//
// Like the real one it refuses what it does not know: reports while signed out, and
// identifiers that are not the game's, fail. `offline` makes every sign-in fail, as with no
// network, so the game's failure paths can be seen and tested.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/game_services.h"
#include "platform/services/local_profile.h"

namespace wl {

class LocalGameServices : public GameServices::Backend {
 public:
  struct Config {
    std::string profilePath;  // empty: kept in memory only
    // The preference holding the player's name, and the name used while none is stored.
    std::string playerNameKey;
    std::string defaultPlayerName;
    // The game's identifiers; the first leaderboard is the one the leaderboard screen shows.
    std::vector<std::string> leaderboards;
    std::vector<std::string> achievements;
    // The game's own cleaning of a name (no control characters, at most as long as the name
    // field takes); empty when nothing is left. Every name the services take in passes through
    // it, the stored one and those read back from the profile, so a name edited to any length
    // outside the game cannot grow the profile, the boards or the log. Unset, names are taken
    // as they are.
    std::function<std::string(std::string_view)> cleanName;
  };

  explicit LocalGameServices(Config config);

  bool offline = false;

  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(GameServices::Completion done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, GameServices::Completion done) override;
  void ReportAchievementProgress(const std::string& achievementId, double progress,
                                 GameServices::Completion done) override;
  void ShowAchievements() override;
  void ShowLeaderboard() override;

  // Signs out, as when the player leaves the platform.
  void SignOut() { signedIn_ = false; }
  const LocalProfile& profile() const { return profile_; }
  std::vector<GameServices::AchievementState> Achievements() const;

 private:
  // The stored name, cleaned; the default name when none is stored or nothing is left of it.
  std::string StoredName() const;
  std::string Cleaned(std::string_view name) const;
  // Cleans the names of a profile read from its file.
  void CleanProfileNames();
  bool Known(const std::vector<std::string>& ids, const std::string& id) const;
  static void Answer(GameServices::Completion done, bool success);

  Config config_;
  LocalProfile profile_;
  bool signedIn_ = false;
};

}  // namespace wl
