/*
 * Mirrors the state of the ad manager's house ads onto wired screen objects by polling it in
 * Update. Which card is up, whether the banner may show and how far a countdown has run are read
 * from there; the view itself keeps its place in the promo lists, the banner's clock and whether
 * the interstitial was up last time. CloseCard only passes the press on, and the card is hidden by
 * an Update that no longer finds it up.
 */
#include "scene/house_ad_view.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wl {
namespace {

void SetActive(GameObject* o, bool active) {
  if (o != nullptr && o->activeSelf() != active) o->SetActive(active);
}

}  // namespace

void HouseAdView::CloseCard() {
  if (ads != nullptr) ads->houseAds().Close();
}

void HouseAdView::Update() {
  if (ads == nullptr) return;
  const HouseAds& house = ads->houseAds();
  const bool interstitialUp = house.card() == HouseAds::Kind::Interstitial;
  SetActive(interstitial, interstitialUp);
  // The flag still holds the previous Update's state here, so a new promo is taken only as the
  // card appears; storing it first would leave the promo unchanged.
  if (interstitialUp) ShowInterstitial(!interstitialShown_);
  interstitialShown_ = interstitialUp;

  const bool rewardedUp = house.card() == HouseAds::Kind::Rewarded;
  SetActive(rewarded, rewardedUp);
  if (rewardedUp) ShowRewarded();

  const bool inMatch = std::any_of(matchScreens.begin(), matchScreens.end(),
                                   [](const GameObject* o) { return o != nullptr && o->activeInHierarchy(); });
  SetActive(banner, house.bannerVisible() && !inMatch);
  if (banner != nullptr && banner->activeSelf()) ShowBanner();
}

void HouseAdView::ShowBanner() {
  // At the edge the game asked for.
  if (auto* rect = banner->GetComponent<RectTransform>()) {
    const bool top = ads->houseAds().bannerPosition() == HouseAds::BannerPosition::Top;
    const Vector2 edge{0.5f, top ? 1.0f : 0.0f};
    rect->Set(edge, edge, {0.0f, top ? -6.0f : 6.0f}, rect->sizeDelta);
    // Whole on a screen narrower than it, as a phone's held upright.
    if (const RectTransform* room = rect->parentRect(); room != nullptr && rect->sizeDelta.x > 0.0f) {
      // A banner 960 wide in a room of 720 is scaled by 0.75; in a wider room it keeps its size.
      // Its pivot lies on the chosen edge, so shrinking does not pull it away.
      const float k = std::min(1.0f, room->rect().width / rect->sizeDelta.x);
      banner->transform()->SetLocalScale({k, k, 1.0f});
    }
  }
  if (bannerPromos.empty()) return;
  // Unscaled time keeps the promos turning while game time is stopped, and it adds up only while
  // the banner shows.
  bannerClock_ += Time::unscaledDeltaTime();
  if (bannerClock_ >= bannerSecondsPerPromo) {
    bannerClock_ = 0.0f;
    bannerPromo_ = (bannerPromo_ + 1) % bannerPromos.size();
  }
  const Promo& p = bannerPromos[bannerPromo_ % bannerPromos.size()];
  if (bannerText != nullptr) bannerText->text = p.title + "  \u00b7  " + p.body;
  if (bannerIcon != nullptr) bannerIcon->sprite = p.icon;
}

void HouseAdView::ShowInterstitial(bool justOpened) {
  const HouseAds& house = ads->houseAds();
  if (justOpened && !interstitialPromos.empty()) {
    const Promo& p = interstitialPromos[interstitialPromo_++ % interstitialPromos.size()];
    if (interstitialIcon != nullptr) interstitialIcon->sprite = p.icon;
    if (interstitialTitle != nullptr) interstitialTitle->text = p.title;
    if (interstitialBody != nullptr) interstitialBody->text = p.body;
    if (interstitialHint != nullptr) interstitialHint->text = p.hint;
  }
  SetActive(interstitialClose, house.canClose());
  // With a delay of 5 s and 3.2 s gone, 1.8 rounds up to 2. The floor of 1 keeps the count from
  // reading 0.
  const int wait = std::max(1, static_cast<int>(std::ceil(std::max(0.0f, house.closeDelay - house.cardSeconds()))));
  if (interstitialWait != nullptr) {
    interstitialWait->gameObject()->SetActive(!house.canClose());
    interstitialWait->text = std::to_string(wait);
  }
  if (interstitialHowToClose != nullptr) {
    interstitialHowToClose->text = house.canClose() ? "Esc, the gamepad's Back or \u2715 closes the ad"
                                                    : "The ad can be closed in " + std::to_string(wait) + " s";
  }
}

void HouseAdView::ShowRewarded() {
  const HouseAds& house = ads->houseAds();
  if (rewardedCount != nullptr) rewardedCount->text = std::to_string(house.rewardSecondsLeft());
  if (rewardedBar != nullptr && house.rewardSeconds > 0.0f) {
    // After 5 of 20 seconds the bar keeps 0.75 of its width; the clamp holds it empty once the
    // time has run over.
    const float left = std::clamp(1.0f - house.cardSeconds() / house.rewardSeconds, 0.0f, 1.0f);
    rewardedBar->sizeDelta.x = rewardedBarWidth * left;
  }
}

}  // namespace wl
