#pragma once
// The game-services platform as the game reaches it: sign-in, the signed-in query, score and
// achievement reports, and the platform's two screens (leaderboard, achievements).
//
// A platform plugs in as a Backend (installed per thread) and answers every request through its
// completion on the thread that asked, on a later frame (CompletionQueue). Reports made while
// signed out fail. With no backend installed nobody is signed in and requests are only logged,
// so the game plays on without a platform.
//
// The platform's screens are drawn by the game: it installs a Screens presenter, and a backend
// hands it what to show.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wl {

class GameServices {
 public:
  using Completion = std::function<void(bool success)>;

  struct ScoreEntry {
    std::string name;
    int64_t score = 0;
    int64_t dateTicks = 0;  // local calendar ticks of the report (WallClock)
  };
  struct AchievementState {
    std::string id;
    bool unlocked = false;
    int64_t dateTicks = 0;  // when it was unlocked
  };

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(Completion done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) = 0;
    // `progress` is a percentage; 100 unlocks.
    virtual void ReportAchievementProgress(const std::string& achievementId, double progress, Completion done) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard() = 0;
  };

  class Screens {
   public:
    virtual ~Screens() = default;
    // The best scores, best first; `player` is the signed-in name, whose best the screen marks.
    virtual void ShowLeaderboard(const std::vector<ScoreEntry>& best, const std::string& player) = 0;
    // Every achievement of the game, in the platform's order.
    virtual void ShowAchievements(const std::vector<AchievementState>& all) = 0;
  };

  // Not owned; nullptr goes back to "no platform".
  static void Install(Backend* backend);
  // Not owned; nullptr: the platform's screens are not shown.
  static void SetScreens(Screens* screens);
  static Screens* screens();

  static bool IsSignedIn();
  static void SignIn(Completion done);
  static void ReportScore(int64_t score, const std::string& leaderboardId, Completion done);
  static void ReportAchievementProgress(const std::string& achievementId, double progress, Completion done);
  static void ShowAchievements();
  static void ShowLeaderboard();
};

}  // namespace wl
