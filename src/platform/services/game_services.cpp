/*
 * Forwards each request to the backend installed on the calling thread, or logs and drops it when
 * there is none. Backend and presenter are separate thread-local pointers, both null until set, so
 * installing on one thread changes nothing on another. The presenter is only stored and handed out
 * here; no request touches it.
 */
#include "platform/services/game_services.h"

#include <utility>

#include "platform/core/log.h"

namespace wl {

namespace {
constinit thread_local GameServices::Backend* gBackend = nullptr;
constinit thread_local GameServices::Screens* gScreens = nullptr;
}  // namespace

// Only the pointer is kept, so the backend must outlive its installation.
void GameServices::Install(Backend* backend) { gBackend = backend; }

void GameServices::SetScreens(Screens* screens) { gScreens = screens; }

GameServices::Screens* GameServices::screens() { return gScreens; }

bool GameServices::IsSignedIn() { return gBackend != nullptr && gBackend->IsSignedIn(); }

void GameServices::SignIn(Completion done) {
  // Here done is destroyed without being called, so a caller without a platform gets no answer,
  // not even a false one.
  if (gBackend == nullptr) {
    Log::Info("Game services: no platform, sign-in not sent");
    return;
  }
  gBackend->SignIn(std::move(done));
}

void GameServices::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  if (gBackend == nullptr) {
    Log::Info("Game services: no platform, score not sent");
    return;
  }
  gBackend->ReportScore(score, leaderboardId, std::move(done));
}

void GameServices::ReportAchievementProgress(const std::string& achievementId, double progress, Completion done) {
  if (gBackend == nullptr) {
    Log::Info("Game services: no platform, achievement not sent");
    return;
  }
  gBackend->ReportAchievementProgress(achievementId, progress, std::move(done));
}

void GameServices::ShowAchievements() {
  if (gBackend == nullptr) {
    Log::Info("Game services: no platform, no achievements screen");
    return;
  }
  gBackend->ShowAchievements();
}

void GameServices::ShowLeaderboard() {
  if (gBackend == nullptr) {
    Log::Info("Game services: no platform, no leaderboard screen");
    return;
  }
  gBackend->ShowLeaderboard();
}

}  // namespace wl
