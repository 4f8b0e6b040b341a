#pragma once
// The game-services platform as the match sees it: sign-in, the signed-in query and the
// score report. A platform plugs in as a Backend and delivers its completions on the main
// thread on a later frame. With none installed nobody is signed in and requests are only
// logged, so the game plays on without the platform.
#include <cstdint>
#include <functional>
#include <string>

namespace wl {

class GameServices {
 public:
  using Completion = std::function<void(bool success)>;

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(Completion done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) = 0;
  };

  // The identifier of the high-score leaderboard.
  static constexpr const char* kHighScoreLeaderboard = "wrenloop_highscore";

  // Not owned; nullptr goes back to "no platform".
  static void Install(Backend* backend);
  static bool IsSignedIn();
  static void SignIn(Completion done);
  static void ReportScore(int64_t score, const std::string& leaderboardId, Completion done);
};

}  // namespace wl
