/*
 * Runs the countdown each frame and, at its end, releases the snakes, starts the clock object and
 * switches itself off, so the hand-over happens once per activation.
 */
#include "match/duel_ready_countdown.h"

#include "match/countdown_step.h"
#include "match/duel_mode_controller.h"
#include "platform/core/game_object.h"
#include "snake/snake_manager.h"

namespace wl {

void DuelReadyCountdown::OnEnable() {
  // Refilled on each activation, so a restarted duel counts in full.
  count = countdownValue;
  ShowCount(count, countdownText);
}

void DuelReadyCountdown::Update() {
  if (!CountdownStep(count, countdownText)) return;
  if (duelModeController != nullptr) duelModeController->ActivateSnakes();
  if (timer != nullptr) timer->SetActive(true);
  if (SnakeManager* pool = SnakeManager::instance; pool != nullptr && !pool->isDuelOn) pool->isDuelOn = true;
  gameObject()->SetActive(false);
}

}  // namespace wl
