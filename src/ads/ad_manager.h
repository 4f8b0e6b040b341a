#pragma once
// Places the ads: the banner at the top of the screen (asked for when the menu starts), an
// interstitial at each break the match announces (a normal match's game over, the colour
// screen opening), and the rewarded video of a continue. The ads come from the local house-ad
// service it holds, which decides whether they fill; their events (opened, closed, reward,
// error) go to the log.
//
// The game-over card is read first: an interstitial asked for at a game over opens only once
// the card has been up `gameOverCardSeconds` (frame time, as the card's close delay), and not
// at all if the player has left the card by then.
//
// Each ad kind's listener is registered once, at the first show of that kind. A rewarded
// video that closes without its reward, or fails, tells the continue holder, which shows the
// game-over screen again so the player is never left on no screen.
#include "match/match_flow.h"
#include "match/match_listener.h"
#include "platform/core/behaviour.h"
#include "platform/services/house_ads.h"

namespace wl {

class AdManager : public Behaviour {
 public:
  static constinit thread_local AdManager* instance;

  float gameOverCardSeconds = 1.5f;

  void ShowBanner();
  void hideBanner();
  void ShowInterstitial();
  void ShowVideoReward();

  HouseAds& houseAds() { return ads_; }

  // One manager for the whole run: a second one removes its own object.
  void Awake() override;
  void Start() override;
  // The house ads' clock (an interstitial's close delay, the rewarded countdown), and the
  // interstitial held behind the game-over card.
  void Update() override;
  // An interstitial waits behind the game-over card.
  bool interstitialHeld() const { return held_; }
  void OnDestroy() override;

 private:
  void Listen(HouseAds::Kind kind);
  void ShowHeldInterstitial();

  HouseAds ads_;
  MatchListener match_;                        // the match's breaks
  bool listening_[3] = {false, false, false};  // by ad kind
  MatchPhase phase_ = MatchPhase::Loading;     // as the match last told it
  bool held_ = false;
  float heldFor_ = 0.0f;  // seconds of frame time, as the cards' own clock
};

}  // namespace wl
