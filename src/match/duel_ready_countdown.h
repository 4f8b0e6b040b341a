#pragma once
// The ready countdown before a duel, on its own screen object: the four snakes stand still
// while it counts down; when it ends they start moving, the duel clock starts and the pool
// learns that the duel is running. Then it switches itself off.
#include "platform/core/behaviour.h"

namespace wl {

class DuelModeController;
class GameObject;
class Text;

class DuelReadyCountdown : public Behaviour {
 public:
  DuelModeController* duelModeController = nullptr;
  GameObject* timer = nullptr;  // the duel timer object (TimerCountdown)
  Text* countdownText = nullptr;
  float countdownValue = 3.0f;  // ready time in seconds
  float count = 0.0f;           // remaining ready time

  void OnEnable() override;
  void Update() override;
};

}  // namespace wl
