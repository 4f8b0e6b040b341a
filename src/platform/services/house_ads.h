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
// every show while `failing` is set (as when there is no ad to fill it) or before Init. The
// banner steps aside while a card shows (`bannerVisible`), so two ads are never seen at once.
//
// Like a real network, the service caps how often interstitials fill (`cap`), on the game's
// clock (Clock::Current, a manual one in tests): none in the first stretch of the session
// (from Init), then at most one in each later stretch; a request inside the cap fails with
// "no fill". The default cap is none; the game sets its own.
#include <cstdint>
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
  struct FrequencyCap {
    double firstAfterSeconds = 0.0;  // from the session's start, no interstitial before this
    double everySeconds = 0.0;       // at least this long from one interstitial shown to the next
  };

  FrequencyCap cap;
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
  // Up with the service, whether or not a card hides it now.
  bool bannerShown() const { return bannerShown_; }
  // What the player sees: the banner, unless a card shows.
  bool bannerVisible() const { return bannerShown_ && !card_; }
  // Where the banner was asked to stand.
  BannerPosition bannerPosition() const { return bannerPosition_; }

  void ShowInterstitial();
  // Whether an interstitial asked for now would fill (initialised, not failing, no card up,
  // outside the frequency cap).
  bool interstitialReady() const;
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
  // Why the frequency cap holds an interstitial back now, or empty when it does not.
  std::string CapReason() const;
  void Tell(Kind kind, Event event, const std::string& error = {});
  void OpenCard(Kind kind);
  void CloseCard();

  Listener listeners_[3];
  bool initialised_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  std::optional<Kind> card_;
  float cardSeconds_ = 0.0f;
  int64_t sessionStart_ = 0;       // ticks of the game's clock at Init
  int64_t lastInterstitial_ = -1;  // ticks when the last interstitial opened, -1 for none yet
};

}  // namespace wl
