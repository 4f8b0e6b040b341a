/*
 * Turns a tap on a ring button into a selection on the colour screen, which then updates the
 * highlights; each highlight starts switched off.
 */
#include "look/ring_color_selector.h"

#include "look/color_selection_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace wl {

void RingColorSelector::Start() { DeactivateHighlighter(); }

void RingColorSelector::OnPointerClick() {
  ColorSelectionManager* screen = ColorSelectionManager::_instance;
  if (screen == nullptr) return;
  // A tap on a ring that is switched off ends here, so the earlier selection and its highlight
  // stay as they were.
  if ((ringNumber == 1 && !screen->canUseColorOfFirstRing) || (ringNumber == 2 && !screen->canUseColorOfSecondRing) ||
      (ringNumber == 3 && !screen->canUseColorOfThirdRing)) {
    return;
  }
  Log::DebugLine("You have clicked the ring color selector $$$$$$$$$$$$$$$$");
  screen->SetSelectedColorRing(ringNumber);
  // The tapped ring glows until the screen is next opened.
  screen->ResetHighlighter(ringNumber);
}

void RingColorSelector::ActivateHighlighter() {
  if (highLighter != nullptr) highLighter->SetActive(true);
}

void RingColorSelector::DeactivateHighlighter() {
  if (highLighter != nullptr) highLighter->SetActive(false);
}

}  // namespace wl
