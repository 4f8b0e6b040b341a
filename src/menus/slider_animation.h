#pragma once
// A panel that slides between two heights, opened and closed by the gear button: each click
// sends it towards the other height, covering what is left of the way by a growing fraction
// every frame (quick at first, easing in), and there in about a second of real time, whatever
// the game's time scale. A click while it slides turns it round from where it is; the slide
// that was running stops, so the panel is never pulled two ways. What the panel holds
// (`hideWhenClosed`) is shown while it opens or is open and hidden once it has closed, so the
// keys never reach a button that is out of sight. What lies under the open panel
// (`hideWhenOpen`) is hidden from the moment it starts to open until it has closed.
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace wl {

class GameObject;
class RectTransform;

class SliderAnimation : public Behaviour {
 public:
  bool isOpen = false;
  bool isMoving = false;
  RectTransform* contentPanel = nullptr;
  float lowerPosition = 0.0f;
  float upperPosition = 0.0f;
  GameObject* hideWhenClosed = nullptr;
  GameObject* hideWhenOpen = nullptr;

  void GearButtonClicked();
  Routine PlayAnimation(float position);

  void OnEnable() override;

 private:
  RoutineId slide_ = 0;
};

}  // namespace wl
