/*
 * Opens the store page when a RatingChosen event arrives or rateGame is called.
 */
#include "menus/rate_manager.h"

#include "match/match_events.h"
#include "platform/services/url_opener.h"

namespace wl {

constinit thread_local RateManager* RateManager::instance = nullptr;

void RateManager::Awake() {
  instance = this;
  match_.On<RatingChosen>([this](const RatingChosen&) { rateGame(); });
  match_.Connect();
}

void RateManager::Start() { match_.Connect(); }

void RateManager::OnDestroy() {
  // A later RateManager may have taken the place in Awake; it must stay.
  if (instance == this) instance = nullptr;
  match_.Disconnect();
}

void RateManager::rateGame() { UrlOpener::Open(androidAppStoreUrl); }

}  // namespace wl
