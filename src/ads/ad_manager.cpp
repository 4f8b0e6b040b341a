/*
 * Turns match events into ad calls on ads_ and keeps an interstitial from covering the game-over
 * card too soon. An AdBreak event shows the ad at once, unless the last recorded phase is
 * GameOver; then the request is held and Update counts it down. Ad events come back through one
 * listener per kind, which logs them and tells ISManager when a rewarded video closes or fails.
 */
#include "ads/ad_manager.h"

#include <string>

#include "ads/is_manager.h"
#include "match/match_events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace wl {

// Being thread_local, the pointer set in Awake is seen only on that thread; others read null.
constinit thread_local AdManager* AdManager::instance = nullptr;

namespace {

const char* KindName(HouseAds::Kind kind) {
  switch (kind) {
    case HouseAds::Kind::Banner: return "banner";
    case HouseAds::Kind::Interstitial: return "interstitial";
    case HouseAds::Kind::Rewarded: return "rewarded video";
  }
  return "ad";
}

const char* EventName(HouseAds::Event event) {
  switch (event) {
    case HouseAds::Event::Opened: return "opened";
    case HouseAds::Event::Closed: return "closed";
    case HouseAds::Event::Reward: return "reward";
    case HouseAds::Event::Error: return "error";
  }
  return "event";
}

}  // namespace

void AdManager::Awake() {
  if (instance != nullptr && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  match_.On<AdBreak>([this](const AdBreak&) { ShowInterstitial(); });
  // ShowInterstitial decides by this recorded phase, so an AdBreak that arrives before the change
  // to GameOver is shown without the wait.
  match_.On<MatchPhaseChanged>([this](const MatchPhaseChanged& e) { phase_ = e.to; });
  match_.Connect();
}

void AdManager::OnDestroy() {
  // A duplicate turned away in Awake must not clear the first manager's pointer.
  if (instance == this) instance = nullptr;
  match_.Disconnect();
}

void AdManager::Start() {
  match_.Connect();
  ads_.Init();
}

void AdManager::Update() {
  ads_.Advance(Time::unscaledDeltaTime());
  if (held_) ShowHeldInterstitial();
}

void AdManager::ShowHeldInterstitial() {
  // Checked before the time is counted, so leaving the card drops the ad even on the frame it
  // would fall due.
  if (phase_ != MatchPhase::GameOver) {
    held_ = false;
    Log::Info("Ads: interstitial dropped: the game-over card was left before it was due");
    return;
  }
  heldFor_ += Time::unscaledDeltaTime();
  // Were the limit 2 s, frames of 0.5 s would show the ad on the fourth.
  if (heldFor_ < gameOverCardSeconds) return;
  held_ = false;
  ads_.ShowInterstitial();
}

// Before the show, so its events reach the log.
void AdManager::Listen(HouseAds::Kind kind) {
  // The kind's numeric value is the index, so listening_ needs a slot for each kind.
  bool& listening = listening_[static_cast<int>(kind)];
  if (listening) return;
  listening = true;
  ads_.SetListener(kind, [kind](HouseAds::Event event, const std::string& error) {
    Log::Info(std::string("Ads: ") + KindName(kind) + " " + EventName(event) + (error.empty() ? "" : ": " + error));
    // A rewarded video that ends without its reward: the continue holder puts the game-over
    // screen back. A granted one has already been acted on, and this changes nothing.
    const bool endedWithoutGrant = event == HouseAds::Event::Closed || event == HouseAds::Event::Error;
    if (kind == HouseAds::Kind::Rewarded && endedWithoutGrant && ISManager::instance != nullptr) {
      ISManager::instance->isAdClosed = true;
    }
  });
}

void AdManager::ShowBanner() {
  Log::DebugLine("banner shown.....");
  Listen(HouseAds::Kind::Banner);
  ads_.ShowBanner(HouseAds::BannerPosition::Top);
}

void AdManager::hideBanner() { ads_.DismissBanner(); }

void AdManager::ShowInterstitial() {
  Listen(HouseAds::Kind::Interstitial);
  if (phase_ != MatchPhase::GameOver) {
    Log::Info("Ads: interstitial requested");
    ads_.ShowInterstitial();
    return;
  }
  Log::Info("Ads: interstitial requested, due once the game-over card has been read");
  held_ = true;
  // A second request during the wait starts it again from zero, and still only one ad follows.
  heldFor_ = 0.0f;
}

void AdManager::ShowVideoReward() {
  Listen(HouseAds::Kind::Rewarded);
  ads_.ShowRewardedVideo();
}

}  // namespace wl
