#pragma once
// The store-rating link: opens the game's store page for the player to rate it.
#include <string>

#include "match/match_listener.h"
#include "platform/core/behaviour.h"

namespace wl {

class RateManager : public Behaviour {
 public:
  static constinit thread_local RateManager* instance;
  std::string androidAppStoreUrl;
  std::string iOSAppStoreUrl;  // the other store's page; this build opens the first

  // Opens `androidAppStoreUrl` with the platform's URL opener; an empty or refused address
  // opens nothing.
  void rateGame();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  MatchListener match_;  // the review dialog's choice to rate
};

}  // namespace wl
