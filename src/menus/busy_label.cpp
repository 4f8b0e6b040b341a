/*
 * Sets the line and sign opposite to the covering screen's state, calling SetActive only when that
 * state has changed.
 */
#include "menus/busy_label.h"

#include "platform/core/game_object.h"

namespace wl {

void BusyLabel::Apply() {
  const bool covered = over != nullptr && over->activeInHierarchy();
  if (line != nullptr && line->activeSelf() == covered) line->SetActive(!covered);
  if (sign != nullptr && sign->activeSelf() == covered) sign->SetActive(!covered);
}

}  // namespace wl
