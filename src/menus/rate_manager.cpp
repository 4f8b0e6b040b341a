#include "menus/rate_manager.h"

#include "platform/services/url_opener.h"

namespace wl {

constinit thread_local RateManager* RateManager::instance = nullptr;

void RateManager::Awake() { instance = this; }

void RateManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RateManager::rateGame() { UrlOpener::Open(androidAppStoreUrl); }

}  // namespace wl
