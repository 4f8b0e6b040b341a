#include "ads/ad_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace wl {

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() {
  if (instance != nullptr && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void AdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdManager::ShowBanner() { Log::Info("banner shown....."); }

void AdManager::hideBanner() { Log::Info("Ads: banner dismissed"); }

void AdManager::ShowInterstitial() { Log::Info("Ads: interstitial requested"); }

void AdManager::ShowVideoReward() { Log::Info("Ads: rewarded video requested"); }

}  // namespace wl
