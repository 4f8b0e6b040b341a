/*
 * Each time the game-over screen shows, OnEnable counts a run and decides whether this is the one
 * to ask on; Update then runs the countdown and opens the first panel, and OnDisable cancels both.
 */
#include "menus/review_prompt.h"

#include "ads/ad_manager.h"
#include "match/game_utils.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"

namespace wl {

void ReviewPrompt::Answered() {
  PlayerPrefs::SetInt(GameUtils::PREFS_REVIEW_ASKED, 1);
  PlayerPrefs::Save();
}

void ReviewPrompt::OnEnable() {
  ++runs_;
  inFront_ = 0.0f;
  // Equality means one chance per session: if the third screen is left before the delay is up, the
  // fourth does not ask.
  waiting_ = runs_ == runsBeforeAsking && PlayerPrefs::GetInt(GameUtils::PREFS_REVIEW_ASKED, 0) != 1;
}

void ReviewPrompt::OnDisable() {
  waiting_ = false;
  for (GameObject* panel : {DB1, DB2, DB3, DB4}) {
    if (panel != nullptr) panel->SetActive(false);
  }
}

void ReviewPrompt::Update() {
  if (!waiting_) return;
  // The game over's interstitial waits behind the card before it covers it.
  const bool adDue = AdManager::instance != nullptr && AdManager::instance->interstitialHeld();
  if (adDue || (coveredBy != nullptr && coveredBy->activeInHierarchy())) {
    // Covered time does not count, and the full delay starts over.
    inFront_ = 0.0f;
    return;
  }
  inFront_ += Time::unscaledDeltaTime();
  if (inFront_ < delay) return;
  waiting_ = false;
  if (DB1 != nullptr) DB1->SetActive(true);
}

}  // namespace wl
