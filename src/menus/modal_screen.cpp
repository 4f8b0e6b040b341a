/*
 * Keeps the enabled modal screens in the order they were shown, so that key handling can be
 * limited to the newest.
 */
#include "menus/modal_screen.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace wl {

std::vector<const ModalScreen*>& ModalScreen::Shown() {
  // A function-local static is built on first use, whatever order other statics start in.
  static std::vector<const ModalScreen*> shown;
  return shown;
}

bool ModalScreen::Allows(const GameObject* object) {
  const std::vector<const ModalScreen*>& shown = Shown();
  if (shown.empty()) return true;
  return object != nullptr && object->transform()->IsChildOf(shown.back()->transform());
}

bool ModalScreen::AnyShown() { return !Shown().empty(); }

void ModalScreen::OnEnable() { Shown().push_back(this); }

// Erased by value, not popped, since screens may close out of order; the newest one left then
// takes the keys.
void ModalScreen::OnDisable() { std::erase(Shown(), this); }

}  // namespace wl
