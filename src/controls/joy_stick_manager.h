#pragma once
// Activates the one steering control the stored settings select, each time its object is
// activated: the fixed on-screen joystick or the free-steering area, in the layout for the
// player's hand. The left-hand setting (hand 1) uses the objects named right.
#include "platform/core/behaviour.h"

namespace wl {

class ArrowController;
class Image;
class Joystick;

class JoyStickManager : public Behaviour {
 public:
  Joystick* selectedJoyStick = nullptr;
  Joystick* leftJoyStick = nullptr;   // hand preference 0
  Joystick* rightJoyStick = nullptr;  // any other hand preference
  ArrowController* leftArrowController = nullptr;
  ArrowController* rightArrowController = nullptr;
  Image* arrowImage = nullptr;  // shown in free steering only

  void CheckJoyStickSettings();

  void OnEnable() override;
};

}  // namespace wl
