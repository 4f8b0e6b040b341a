#include "ads/is_manager.h"

#include "match/game_manager.h"
#include "match/match_events.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "progress/achievement_manager.h"

namespace wl {

constinit thread_local ISManager* ISManager::instance = nullptr;

void ISManager::Awake() {
  if (instance != nullptr && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  match_.On<ContinueRequested>([this](const ContinueRequested&) { ShowRewardVideo(); });
  match_.Connect();
}

void ISManager::Start() { match_.Connect(); }

void ISManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  match_.Disconnect();
}

void ISManager::ShowRewardVideo() {
  if (GameManager* gm = GameManager::instance; gm != nullptr && gm->gameOverCanvas != nullptr) {
    gm->gameOverCanvas->SetActive(false);
  }
  continueWaiting_ = true;
  if (AchievementManager::_instance != nullptr) AchievementManager::_instance->PlaySessionCount();
}

void ISManager::dummmyCall() {
  isAdClosed = true;
  isRewarded = true;
}

void ISManager::Update() {
  if (!isAdClosed) return;
  if (isRewarded) {
    PlayerPrefs::SetInt("WatchedAd", 1);
    if (GameManager* gm = GameManager::instance) {
      if (gm->loadingOverlay != nullptr) gm->loadingOverlay->SetActive(true);
      gm->KillAllSnakes();
    }
    // Both flags drop with the grant, so a later close event that raises isAdClosed again neither
    // grants twice nor brings the game-over screen back.
    isRewarded = false;
    continueWaiting_ = false;
  } else if (continueWaiting_) {
    // Closed early, or the video failed: back to the screen the request left.
    if (GameManager* gm = GameManager::instance; gm != nullptr && gm->gameOverCanvas != nullptr) {
      gm->gameOverCanvas->SetActive(true);
    }
    continueWaiting_ = false;
  }
  isAdClosed = false;
}

}  // namespace wl
