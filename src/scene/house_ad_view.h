#pragma once
// Draws the house ads the ad manager's service shows: the banner strip at the top of the
// screen, the interstitial card (its close button from the close delay on) and the rewarded
// card with its countdown. Each ad shows one of the game's own features.
//
// The banner stays out of the way of a match: while any of `matchScreens` shows (the in-game
// screen, the scoreboards) it is not drawn, so it never covers the match's controls or the
// scoreboard, nor while a card shows. Its canvas lies under every dialog.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class AdManager;
class GameObject;
class Image;
class RectTransform;
class Text;

class HouseAdView : public Behaviour {
 public:
  struct Promo {
    std::string icon;
    std::string title;
    std::string body;
    std::string hint;  // where to find it, on the cards
  };

  AdManager* ads = nullptr;
  std::vector<GameObject*> matchScreens;

  GameObject* banner = nullptr;
  Text* bannerText = nullptr;
  Image* bannerIcon = nullptr;
  std::vector<Promo> bannerPromos;
  float bannerSecondsPerPromo = 6.0f;

  GameObject* interstitial = nullptr;
  Image* interstitialIcon = nullptr;
  Text* interstitialTitle = nullptr;
  Text* interstitialBody = nullptr;
  Text* interstitialHint = nullptr;
  GameObject* interstitialClose = nullptr;  // shown once the card can be closed
  Text* interstitialWait = nullptr;         // the seconds until then
  Text* interstitialHowToClose = nullptr;   // says when and how it closes
  std::vector<Promo> interstitialPromos;

  GameObject* rewarded = nullptr;
  Text* rewardedCount = nullptr;
  RectTransform* rewardedBar = nullptr;  // shrinks with the countdown
  float rewardedBarWidth = 0.0f;

  // The card's close button.
  void CloseCard();

  void Update() override;

 private:
  void ShowBanner();
  void ShowInterstitial(bool justOpened);
  void ShowRewarded();

  float bannerClock_ = 0.0f;
  size_t bannerPromo_ = 0;
  size_t interstitialPromo_ = 0;
  bool interstitialShown_ = false;
};

}  // namespace wl
