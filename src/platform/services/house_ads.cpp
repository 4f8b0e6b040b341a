/*
 * Tracks one banner flag and at most one open card, and queues openings, closings, rewards and
 * refusals as events for that kind's listener. Show requests pass through Refuse first; Advance
 * then moves the open card's clock, and CloseCard ends it, called from Advance or Close.
 */
#include "platform/services/house_ads.h"

#include <cmath>
#include <utility>

#include "platform/services/completion_queue.h"

namespace wl {
namespace {

int Index(HouseAds::Kind kind) { return static_cast<int>(kind); }

}  // namespace

void HouseAds::Init() { initialised_ = true; }

void HouseAds::SetListener(Kind kind, Listener listener) { listeners_[Index(kind)] = std::move(listener); }

void HouseAds::Tell(Kind kind, Event event, const std::string& error) {
  const Listener& listener = listeners_[Index(kind)];
  if (!listener) return;
  // The listener and error are captured by copy, so replacing the listener later does not affect
  // an event already queued.
  CompletionQueue::Post([listener, event, error] { listener(event, error); });
}

bool HouseAds::Refuse(Kind kind) {
  if (!initialised_) {
    Tell(kind, Event::Error, "the ad service is not initialised");
  } else if (failing) {
    Tell(kind, Event::Error, "no ad to show");
  } else if (kind != Kind::Banner && card_) {
    Tell(kind, Event::Error, "another ad is showing");
  } else {
    return false;
  }
  return true;
}

void HouseAds::ShowBanner(BannerPosition position) {
  if (Refuse(Kind::Banner)) return;
  bannerPosition_ = position;
  // A repeated request only changes the position; no second Opened event is sent.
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
  if (!Refuse(Kind::Interstitial)) OpenCard(Kind::Interstitial);
}

void HouseAds::ShowRewardedVideo() {
  if (!Refuse(Kind::Rewarded)) OpenCard(Kind::Rewarded);
}

bool HouseAds::canClose() const {
  if (!card_) return false;
  return *card_ == Kind::Rewarded || cardSeconds_ >= closeDelay;
}

int HouseAds::rewardSecondsLeft() const {
  if (card_ != Kind::Rewarded) return 0;
  // With rewardSeconds 5 and cardSeconds_ 1.2, the 3.8 left rounds up to 4; fmax holds an overrun
  // at 0.
  return static_cast<int>(std::ceil(std::fmax(0.0f, rewardSeconds - cardSeconds_)));
}

void HouseAds::Advance(float seconds) {
  if (!card_) return;
  cardSeconds_ += seconds;
  if (*card_ == Kind::Rewarded && cardSeconds_ >= rewardSeconds) {
    // Reward is queued ahead of Closed, while onReward runs at once, inside this call.
    Tell(Kind::Rewarded, Event::Reward);
    if (onReward) onReward();
    CloseCard();
  }
}

void HouseAds::Close() {
  if (canClose()) CloseCard();
}

}  // namespace wl
