#pragma once
// The ad service made local: "house" ads that show the game's own features instead of an ad
// network's. It keeps what is on screen and when, and tells a listener per ad kind what
// happened (opened, closed, reward, error) on a later frame, as a mediation service does; the
// game draws the ads from this state.
//
// - Banner: a strip at the top or bottom of the screen until dismissed.
// - Interstitial: a card over everything; the player can close it from `closeDelay` seconds on.
// - Rewarded: a card with a countdown; when it runs out the reward is granted (`onReward`) and
//   the card closes. Closed before that, it grants nothing.
//
// Only one card shows at a time: asking for another while one shows is an error, and so is
// every show while `failing` is set (as when there is no ad to fill it) or before Init.
#include <functional>
#include <optional>
#include <string>

namespace wl {

class HouseAds {
 public:
  enum class Kind { Banner, Interstitial, Rewarded };
  enum class Event { Opened, Closed, Reward, Error };
  enum class BannerPosition { Top, Bottom };
  using Listener = std::function<void(Event, const std::string& error)>;

  float closeDelay = 2.0f;     // seconds before an interstitial can be closed
  float rewardSeconds = 5.0f;  // the rewarded card's countdown
  bool failing = false;
  // The game's grant, called when a rewarded card's countdown ends.
  std::function<void()> onReward;

  void Init();
  // One listener per kind; a new one replaces the old.
  void SetListener(Kind kind, Listener listener);

  void ShowBanner(BannerPosition position);
  void DismissBanner();
  bool bannerShown() const { return bannerShown_; }
  // Where the banner was asked to stand.
  BannerPosition bannerPosition() const { return bannerPosition_; }

  void ShowInterstitial();
  void ShowRewardedVideo();
  // The card on screen, if any.
  std::optional<Kind> card() const { return card_; }
  float cardSeconds() const { return cardSeconds_; }
  bool canClose() const;
  // Whole seconds left on the rewarded countdown, rounded up (5, 4, ... 1).
  int rewardSecondsLeft() const;
  // Moves the card's clock on (real time: ads are not slowed with the game).
  void Advance(float seconds);
  // The player closes the card; ignored while it cannot be closed yet.
  void Close();

 private:
  bool Refuse(Kind kind);
  void Tell(Kind kind, Event event, const std::string& error = {});
  void OpenCard(Kind kind);
  void CloseCard();

  Listener listeners_[3];
  bool initialised_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  std::optional<Kind> card_;
  float cardSeconds_ = 0.0f;
};

}  // namespace wl
