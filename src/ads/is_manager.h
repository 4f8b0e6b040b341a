#pragma once
// Turns a granted reward into the rewarded continue: the request hides the game-over screen,
// and the grant, acted on once at the next frame, flags "WatchedAd" and empties the arena so
// the run resumes with the points the player held at its last snake contact. An ad closed
// without a grant while a continue waits for one puts the game-over screen back.
#include "match/match_listener.h"
#include "platform/core/behaviour.h"

namespace wl {

class ISManager : public Behaviour {
 public:
  static constinit thread_local ISManager* instance;
  bool isAdClosed = false;
  bool isRewarded = false;

  // The continue request from the game-over screen.
  void ShowRewardVideo();
  // The grant.
  void dummmyCall();

  // One holder for the whole run: a second one removes its own object.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool continueWaiting_ = false;  // a request whose grant has not come yet
  MatchListener match_;           // the match's continue requests
};

}  // namespace wl
