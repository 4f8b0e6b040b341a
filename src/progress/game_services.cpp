/*
 * Passes sign-in and score requests on to the single installed backend, or logs and drops them
 * when there is none.
 */
#include "progress/game_services.h"

#include <utility>

#include "platform/core/log.h"

namespace wl {

namespace {
GameServices::Backend* gBackend = nullptr;
}

// The pointer is kept as given, so a backend must be replaced or cleared here before it is
// destroyed.
void GameServices::Install(Backend* backend) { gBackend = backend; }

bool GameServices::IsSignedIn() { return gBackend != nullptr && gBackend->IsSignedIn(); }

void GameServices::SignIn(Completion done) {
  if (gBackend == nullptr) {
    Log::Info("Game services: no platform, sign-in not sent");
    // The completion is dropped uncalled.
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

}  // namespace wl
