#pragma once
// The duel clock, on the duel timer object: it counts the duel's length down from the
// moment the ready countdown switches it on, and when it runs out it tells the match
// controller (whose next frame decides the duel) and switches itself off. Switching it off
// early stops the clock, so a duel decided otherwise is never decided again.
#include "platform/core/behaviour.h"

namespace wl {

class Text;

class TimerCountdown : public Behaviour {
 public:
  Text* timerText = nullptr;
  float timerCount = 60.0f;  // the duel's length in seconds
  float count = 0.0f;        // remaining time

  void OnEnable() override;
  void Update() override;
};

}  // namespace wl
