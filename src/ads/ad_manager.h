#pragma once
// Places the banner, interstitial and rewarded-video ads. The ad service is not connected
// yet, so each request is only logged.
#include "platform/core/behaviour.h"

namespace wl {

class AdManager : public Behaviour {
 public:
  static AdManager* instance;

  void ShowBanner();
  void hideBanner();
  void ShowInterstitial();
  void ShowVideoReward();

  // One manager for the whole run: a second one removes its own object.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace wl
