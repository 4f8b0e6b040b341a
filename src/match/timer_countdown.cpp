/*
 * Starts again from timerCount whenever its object is enabled, then advances once a frame through
 * CountdownStep, whose true result ends the clock.
 */
#include "match/timer_countdown.h"

#include "match/countdown_step.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"

namespace wl {

void TimerCountdown::OnEnable() {
  count = timerCount;
  ShowCount(count, timerText);
}

void TimerCountdown::Update() {
  if (!CountdownStep(count, timerText)) return;
  if (GameManager::instance != nullptr) GameManager::instance->isDuelTimerOver = true;
  gameObject()->SetActive(false);
}

}  // namespace wl
