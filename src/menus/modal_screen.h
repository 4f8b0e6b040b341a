#pragma once
// Marks a dialog that takes the keys while it shows: a screen opened over another one (an ad
// over the game-over screen, the leaderboard over the menu) must not let Enter or Escape reach
// the screen beneath. KeyboardNavigation and BackKey answer only inside the modal screen shown
// last, or anywhere while none shows. Pointers need no such rule: the dialog's backdrop,
// drawn on top, catches them.
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class GameObject;

class ModalScreen : public Behaviour {
 public:
  // True while no modal screen shows, or when `object` lies inside the one shown last.
  static bool Allows(const GameObject* object);
  static bool AnyShown();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<const ModalScreen*>& Shown();
};

}  // namespace wl
