#pragma once
// When the review dialog opens: on the game-over screen of the runsBeforeAsking-th normal run
// of a session, `delay` seconds after the screen is in front (any ad over it, or due to come
// over it, closed), and never again once the player has answered it. The dialog's panels go
// with the game-over screen: leaving it closes whichever is open.
#include <cstdint>

#include "platform/core/behaviour.h"

namespace wl {

class GameObject;

class ReviewPrompt : public Behaviour {
 public:
  GameObject* DB1 = nullptr;
  GameObject* DB2 = nullptr;
  GameObject* DB3 = nullptr;
  GameObject* DB4 = nullptr;
  GameObject* coveredBy = nullptr;  // the interstitial: the question waits until it is gone
  int32_t runsBeforeAsking = 3;
  float delay = 1.0f;

  int32_t runsSeen() const { return runs_; }
  // The answer is in: the question is not asked again.
  static void Answered();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int32_t runs_ = 0;
  bool waiting_ = false;
  float inFront_ = 0.0f;
};

}  // namespace wl
