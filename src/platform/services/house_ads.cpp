/*
 * Decides whether an ad may show, tracks the banner and the single open card, and reports what
 * happens to a listener per kind. A show request first goes through Refuse, then changes state;
 * its events are queued by Tell, so listeners hear them on a later frame. Advance supplies the
 * time a card has been open, while the interstitial limits run on the clock. Until Init has run,
 * show requests are refused.
 */
#include "platform/services/house_ads.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/clock.h"
#include "platform/services/completion_queue.h"

namespace wl {
namespace {

int Index(HouseAds::Kind kind) { return static_cast<int>(kind); }

double SecondsSince(int64_t ticks) {
  return static_cast<double>(Clock::Current().NowTicks() - ticks) / static_cast<double>(kTicksPerSecond);
}

// Rounded up, so a wait of 0.2 s reads as 1 and not as 0.
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<long long>(std::ceil(seconds))); }

}  // namespace

void HouseAds::Init() {
  if (initialised_) return;
  initialised_ = true;
  sessionStart_ = Clock::Current().NowTicks();
}

std::string HouseAds::CapReason() const {
  const double sinceStart = SecondsSince(sessionStart_);
  if (sinceStart < cap.firstAfterSeconds) {
    return "no fill: none in the session's first " + WholeSeconds(cap.firstAfterSeconds) + " s (" +
           WholeSeconds(cap.firstAfterSeconds - sinceStart) + " s to go)";
  }
  if (lastInterstitial_ >= 0) {
    const double sinceLast = SecondsSince(lastInterstitial_);
    if (sinceLast < cap.everySeconds) {
      return "no fill: at most one every " + WholeSeconds(cap.everySeconds) + " s (" +
             WholeSeconds(cap.everySeconds - sinceLast) + " s to go)";
    }
  }
  return {};
}

bool HouseAds::interstitialReady() const { return initialised_ && !failing && !card_ && CapReason().empty(); }

void HouseAds::SetListener(Kind kind, Listener listener) { listeners_[Index(kind)] = std::move(listener); }

void HouseAds::Tell(Kind kind, Event event, const std::string& error) {
  const Listener& listener = listeners_[Index(kind)];
  if (!listener) return;
  // The listener is copied into the completion, so replacing it later leaves events already queued
  // with the old one.
  CompletionQueue::Post([listener, event, error] { listener(event, error); });
}

// True means refused, with the reason already posted as an Error. A banner may share the screen
// with a card, and only interstitials are capped.
bool HouseAds::Refuse(Kind kind) {
  if (!initialised_) {
    Tell(kind, Event::Error, "the ad service is not initialised");
  } else if (failing) {
    Tell(kind, Event::Error, "no ad to show");
  } else if (kind != Kind::Banner && card_) {
    Tell(kind, Event::Error, "another ad is showing");
  } else if (const std::string capped = kind == Kind::Interstitial ? CapReason() : ""; !capped.empty()) {
    Tell(kind, Event::Error, capped);
  } else {
    return false;
  }
  return true;
}

void HouseAds::ShowBanner(BannerPosition position) {
  if (Refuse(Kind::Banner)) return;
  bannerPosition_ = position;
  if (bannerShown_) return;
  bannerShown_ = true;
  Tell(Kind::Banner, Event::Opened);
}

void HouseAds::DismissBanner() {
  if (!bannerShown_) return;
  bannerShown_ = false;
  Tell(Kind::Banner, Event::Closed);
}

void HouseAds::OpenCard(Kind kind) {
  card_ = kind;
  cardSeconds_ = 0.0f;
  Tell(kind, Event::Opened);
}

void HouseAds::CloseCard() {
  const Kind kind = *card_;
  card_.reset();
  cardSeconds_ = 0.0f;
  Tell(kind, Event::Closed);
}

void HouseAds::ShowInterstitial() {
  if (Refuse(Kind::Interstitial)) return;
  // Stamped only after Refuse lets it through, so refused tries do not extend the wait.
  lastInterstitial_ = Clock::Current().NowTicks();
  OpenCard(Kind::Interstitial);
}

void HouseAds::ShowRewardedVideo() {
  if (!Refuse(Kind::Rewarded)) OpenCard(Kind::Rewarded);
}

bool HouseAds::canClose() const {
  if (!card_) return false;
  // A rewarded video may be closed early, which forfeits the reward; an interstitial must first
  // stay up for closeDelay.
  return *card_ == Kind::Rewarded || cardSeconds_ >= closeDelay;
}

int HouseAds::rewardSecondsLeft() const {
  if (card_ != Kind::Rewarded) return 0;
  // With rewardSeconds at 5 and 3.2 s played, the 1.8 left shows as 2.
  return static_cast<int>(std::ceil(std::fmax(0.0f, rewardSeconds - cardSeconds_)));
}

void HouseAds::Advance(float seconds) {
  if (!card_) return;
  cardSeconds_ += seconds;
  if (*card_ == Kind::Rewarded && cardSeconds_ >= rewardSeconds) {
    Tell(Kind::Rewarded, Event::Reward);
    if (onReward) onReward();
    CloseCard();
  }
}

void HouseAds::Close() {
  if (canClose()) CloseCard();
}

}  // namespace wl
